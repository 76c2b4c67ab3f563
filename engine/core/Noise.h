// Smooth 2-D gradient noise in [0, 1], used for camera shake and liquid wobble.
#pragma once

namespace eng {

// Perlin's improved noise sampled on the z = 0 plane and mapped to [0, 1];
// the same (x, y) always gives the same value.
float perlinNoise(float x, float y);

}  // namespace eng
