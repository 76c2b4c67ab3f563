// What each knife skin looks like, as the designers describe it in content/peelers.json ("look"): the
// blade's shape, the edge, the handle's shape, each with a colour and a material, and a few small
// accents (a carrot's leaves, a gem, rivets). The knife's sizes are not part of it: the blade and
// handle always take the knife's own length, height and place, so every skin peels exactly alike and
// keeps the knife's trigger; a builder turns a look into the knife's template and its shop icon.
//
//   "look": {
//     "blade":  { "shape": "tapered", "colour": [1, 0.55, 0.1, 1], "material": "matte" },
//     "edge":   { "colour": [1, 0.7, 0.3, 1], "material": "matte" },
//     "handle": { "shape": "leaves", "colour": [0.3, 0.7, 0.25, 1], "material": "matte" },
//     "accents": [ { "shape": "cone", "colour": [...], "material": "matte",
//                    "position": [1.1, 0.2, 0], "scale": [0.12, 0.3, 0.12], "rotation": [0, 0, -30] } ]
//   }
//
// Accent positions are metres from the knife's origin (the blade runs along x, the handle at +x, y up),
// kept within reach of the knife; "accents", "rotation" and "scale" may be left out.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng::content {
class Document;
}

namespace Tarnwick {

// straight: a kitchen knife's blade; tapered: thick at the handle, narrowing to a point (a carrot);
// cleaver: tall and square; curved: bowed toward the tip; serrated: toothed along the edge;
// flame: wavy, like a flame or a feather.
enum class BladeShape { Straight, Tapered, Cleaver, Curved, Serrated, Flame };
// bar: a flat grip; round: a turned one; ringed: banded along its length; leaves: a bunch of leaves
// (a carrot's top); guarded: a grip with a cross-guard at the blade.
enum class HandleShape { Bar, Round, Ringed, Leaves, Guarded };
// How a surface takes the light. matte: none; plastic: a soft shine; wood: dull, warm; steel: a cold
// metal shine; gold: a warm metal shine; gem: glassy, with bright highlights; glow: lit from within.
enum class KnifeMaterial { Matte, Plastic, Wood, Steel, Gold, Gem, Glow };
enum class AccentShape { Box, Cylinder, Sphere, Cone };

struct BladeLook {
  BladeShape shape = BladeShape::Straight;
  glm::vec4 colour{1.0f};
  KnifeMaterial material = KnifeMaterial::Steel;
  bool operator==(const BladeLook&) const = default;
};

struct EdgeLook {
  glm::vec4 colour{1.0f};
  KnifeMaterial material = KnifeMaterial::Steel;
  bool operator==(const EdgeLook&) const = default;
};

struct HandleLook {
  HandleShape shape = HandleShape::Bar;
  glm::vec4 colour{1.0f};
  KnifeMaterial material = KnifeMaterial::Wood;
  bool operator==(const HandleLook&) const = default;
};

struct KnifeAccent {
  AccentShape shape = AccentShape::Sphere;
  glm::vec4 colour{1.0f};
  KnifeMaterial material = KnifeMaterial::Matte;
  glm::vec3 position{0.0f};
  glm::vec3 scale{0.1f};
  glm::vec3 rotation{0.0f};  // Euler angles, degrees
  bool operator==(const KnifeAccent&) const = default;
};

struct SkinLook {
  BladeLook blade;
  EdgeLook edge;
  HandleLook handle;
  std::vector<KnifeAccent> accents;
  bool operator==(const SkinLook&) const = default;
};

// Accents stay inside this box around the knife's origin (metres, each way), at most this large.
inline constexpr glm::vec3 kAccentReach{1.4f, 0.5f, 0.25f};
inline constexpr float kLargestAccent = 0.6f;
inline constexpr std::size_t kMostAccents = 12;

// Reads the look at `at` of `doc`; anything amiss throws eng::content::ContentError naming the field.
SkinLook ReadSkinLook(const eng::content::Document& doc, const nlohmann::json& look, const std::string& at);

}  // namespace Tarnwick
