// The small readers the designer files of the scene share: three-number lists, colours, numbers
// greater than 0, and the check that an object names only fields the game knows.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <string>

#include "engine/content/ContentFile.h"

namespace Tarnwick::Scenes {

// The list of 3 finite numbers `object`.`name`; anything else stops start-up naming the field.
glm::vec3 ReadVec3(const eng::content::Document& doc, const nlohmann::json& object, const std::string& at,
                   const std::string& name);
// A colour [r, g, b, a] with every channel from 0 to 1; anything else stops start-up naming `at`.
glm::vec4 ReadColour(const eng::content::Document& doc, const nlohmann::json& value, const std::string& at);
// The number `object`.`name`, which must be greater than 0.
float Positive(const eng::content::Document& doc, const nlohmann::json& object, const std::string& at,
               const std::string& name);
// Stops start-up at the first member of `object` (found at `at`) that is not one of `known`: a misspelt
// field would otherwise be read as absent and quietly change nothing.
void RefuseUnknown(const eng::content::Document& doc, const nlohmann::json& object, const std::string& at,
                   std::initializer_list<const char*> known);

}  // namespace Tarnwick::Scenes
