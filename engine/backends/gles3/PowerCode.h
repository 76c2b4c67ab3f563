// GLSL for a number raised to a fixed power, written out when a shader is built: a whole power as a
// few multiplications by repeated squaring (exact, and far cheaper than pow() in a software
// rasteriser, where pow() is a logarithm and an exponential for every pixel), pow() for any other.
#pragma once

#include <string>

namespace eng::render {

// Whole powers up to this are multiplied out; past it pow() is no dearer than the chain.
constexpr int kMostMultipliedPower = 64;

// A GLSL function `float name(float x)` returning x to `power` (x is never negative where it is used).
std::string powerFunction(const std::string& name, float power);

}  // namespace eng::render
