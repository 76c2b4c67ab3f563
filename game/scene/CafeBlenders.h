// Each café's own blender base and button, as content/cafes.json describes them ("blender"): the
// base's shape and colour, the button's colour. The base takes the place and size the scene's layout
// gives the blender's base, so the jar stands on every one alike; the button sits on its front.
//
//   "blender": { "shape": "round", "base": [0.2, 0.22, 0.26, 1], "button": [0.9, 0.3, 0.3, 1] }
#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/scene/SceneLayout.h"

namespace eng {
class SceneObject;
namespace content {
class Document;
}
}  // namespace eng

namespace Tarnwick::Scenes {

// round: a drum; square: a block; dome: a rounded mound.
enum class BlenderBaseShape { Round, Square, Dome };

struct CafeBlenderLook {
  BlenderBaseShape shape = BlenderBaseShape::Round;
  glm::vec4 base{1.0f}, button{1.0f};
};

CafeBlenderLook ReadCafeBlender(const eng::content::Document& doc, const nlohmann::json& cafe, const std::string& at);

// The café's base and button, each shown only while the café is in use (the environment switches them).
eng::SceneObject& BuildBlenderBase(eng::SceneObject& parent, const std::string& name, const CafeBlenderLook& look,
                                   const PropLook& place);
eng::SceneObject& BuildBlenderButton(eng::SceneObject& parent, const std::string& name, const CafeBlenderLook& look,
                                     const PropLook& place);

}  // namespace Tarnwick::Scenes
