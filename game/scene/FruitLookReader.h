// Reading a fruit kind's look from fruits.json, with the checks that keep the body under its peel band.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentFile.h"
#include "game/scene/FruitLook.h"

namespace Tarnwick::Scenes {

// `bandHalf` is how far the peel band reaches either side of the fruit's middle, as a fraction of half
// the body's length: the profile must carry the band there. Without a "look" the kind keeps a plain round
// body. Stops start-up naming the field on anything it cannot use.
FruitLook ReadFruitLook(const eng::content::Document& doc, const nlohmann::json& kind, const std::string& at,
                        float bandHalf);

}  // namespace Tarnwick::Scenes
