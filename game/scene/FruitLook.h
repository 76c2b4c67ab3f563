// What a fruit kind looks like beyond its size and colours: the outline of its body along the spit,
// the patterns on its skin, its flesh where the peel comes off, the pieces it falls apart into, and the
// stem, leaves or calyx at the end that faces the player. Designer data from fruits.json.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

namespace Tarnwick::Scenes {

// A gradient is strongest at the near end, the one the player sees.
enum class SkinPattern { Blush, Speckles, Stripes, Gradient };
enum class FleshPattern { Plain, Segments };
enum class InsideShape { Wedge, Slice, Chunk };
enum class PartKind { Stem, Leaf, Calyx };

struct SkinLayer {
  SkinPattern pattern = SkinPattern::Blush;
  glm::vec4 colour{1.0f};
  float amount = 0.5f;  // 0 (none of it) to 1
  float count = 8.0f;   // stripes around the fruit, or speckles' density
};

// A stem, leaf or calyx at the near end of the fruit, the end the player sees.
struct FruitPart {
  PartKind kind = PartKind::Stem;
  glm::vec4 colour{1.0f};
  float size = 0.2f;    // metres: a stem's length, a leaf's length, a calyx's width
  float angle = 0.0f;   // degrees round the spit, 0 = straight up
  float offset = 0.1f;  // metres from the spit
};

// The body's cross-section round the spit, the outline the player sees: an oval, gentle lobes, both on
// the body and on the peel band that lies over it. Fractions of the radius under the peel.
struct FruitSection {
  float oval = 0.0f;       // how much wider than tall (negative: taller than wide)
  float ovalAngle = 0.0f;  // degrees round the spit the long axis is turned by
  int lobes = 0;           // bumps round the fruit (an apple's five)
  float lobeDepth = 0.0f;  // how far each bump stands out
};

struct FruitLook {
  // The body's radius at evenly spaced points from the near end to the far end, as fractions of the
  // radius under the peel; the ends close by themselves.
  std::vector<float> profile{0.55f, 0.85f, 0.97f, 1.0f, 0.97f, 0.85f, 0.55f};
  float dip = 0.0f;     // how far the ends sink into the body (an apple's stem well), fraction of half the length
  float bend = 0.0f;    // how far the ends rise off the spit, fraction of the radius (a mango's curve)
  float crease = 0.0f;  // depth of a groove along the top, fraction of the radius (a peach's seam)
  FruitSection section;
  std::vector<SkinLayer> skin;
  FleshPattern flesh = FleshPattern::Plain;
  glm::vec4 fleshSecond{1.0f};  // a wedge's round back, a slice's core
  int fleshCount = 10;          // segments round the fruit
  InsideShape inside = InsideShape::Wedge;
  glm::vec4 seeds{0.0f};  // a slice's ring of seeds; clear: none
  std::vector<FruitPart> parts;
};

// The body's radius, as a fraction of the radius under the peel, at `along` from -1 (the near end) to 1
// (the far end): smooth between the profile's points and rounded off at the two ends.
float ProfileAt(const FruitLook& look, float along);

// How far out the body reaches at `angle` radians round the spit (0 = straight up), as a fraction of
// its round radius: the section's oval and lobes and the seam's groove together. 1 for a round fruit.
float SectionAt(const FruitLook& look, float angle);

}  // namespace Tarnwick::Scenes
