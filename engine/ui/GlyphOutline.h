// The rim drawn behind an outlined glyph: its coverage grown by a radius in every direction, with a soft
// edge one pixel wide.
#pragma once

#include "engine/ui/Font.h"

namespace eng::ui {

// `fill` grown by `radius` pixels: each texel takes the most of its neighbours' coverage within the
// radius, weighed down over the last pixel (reach - distance, clamped to 0..1, reach = radius + 0.5).
// The result is `radius` texels larger on every side.
Font::Bitmap outlineOf(const Font::Bitmap& fill, int radius);

}  // namespace eng::ui
