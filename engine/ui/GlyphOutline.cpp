#include "engine/ui/GlyphOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace eng::ui {

namespace {

// A neighbour in the soft edge: its offset and what it turns a coverage value into there.
struct RimOffset {
  int dx = 0, dy = 0;
  const std::array<std::uint8_t, 256>* weighed = nullptr;
};

// The neighbours within reach of a texel, split by weight: those at full weight as a reach per row of
// offsets, the soft edge one offset at a time.
struct Neighbourhood {
  // Per row of offsets (dy + radius): how far either way the neighbours count in full, -1 for none.
  std::vector<int> fullReach;
  int widestFull = -1;
  std::vector<RimOffset> rim;
  std::map<int, std::array<std::uint8_t, 256>> weighings;  // by squared distance
};

Neighbourhood neighbourhoodOf(int radius) {
  Neighbourhood n;
  n.fullReach.assign(static_cast<std::size_t>(2 * radius + 1), -1);
  const float reach = static_cast<float>(radius) + 0.5f;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight = std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      int& full = n.fullReach[static_cast<std::size_t>(dy + radius)];
      if (weight >= 1.0f) {
        full = std::max(full, dx);
        n.widestFull = std::max(n.widestFull, dx);
      } else if (weight > 0.0f) {
        auto [at, added] = n.weighings.try_emplace(dx * dx + dy * dy);
        if (added)
          for (int c = 0; c < 256; ++c)
            at->second[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(c * weight));
        n.rim.push_back({dx, dy, &at->second});
      }
    }
  return n;
}

// runs[h][x]: the greatest value of `row` (`radius` texels in from the left of the grown row) within h
// texels of column x, for every h the runs hold.
void fillRuns(const std::uint8_t* row, int rowWidth, int radius, std::vector<std::vector<std::uint8_t>>& runs) {
  std::fill(runs[0].begin(), runs[0].end(), 0);
  std::copy_n(row, rowWidth, runs[0].begin() + radius);
  const std::size_t width = runs[0].size();
  // Within h of x is within h - 1 of x - 1, x or x + 1.
  for (std::size_t h = 1; h < runs.size(); ++h) {
    const std::vector<std::uint8_t>& narrower = runs[h - 1];
    std::vector<std::uint8_t>& wider = runs[h];
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t left = x > 0 ? narrower[x - 1] : 0, right = x + 1 < width ? narrower[x + 1] : 0;
      wider[x] = std::max({left, narrower[x], right});
    }
  }
}

}  // namespace

// Most neighbours lie well inside the radius at full weight: for a row of offsets, their part is the
// greatest value over a run of the source row, which a running maximum gives for every width at once.
// Only the few offsets of the soft edge are visited one by one. Large glyphs with wide rims (a title at
// a phone's resolution) grow in a fraction of the time that visiting every offset took, to the same bytes.
Font::Bitmap outlineOf(const Font::Bitmap& fill, int radius) {
  radius = std::max(radius, 0);
  Font::Bitmap out;
  out.width = fill.width + 2 * radius;
  out.height = fill.height + 2 * radius;
  out.left = fill.left - radius;
  out.top = fill.top + radius;
  out.coverage.assign(static_cast<std::size_t>(std::max(out.width, 0) * std::max(out.height, 0)), 0);
  if (fill.width <= 0 || fill.height <= 0) return out;

  const Neighbourhood near = neighbourhoodOf(radius);
  const auto width = static_cast<std::size_t>(out.width);
  std::vector<std::vector<std::uint8_t>> runs(static_cast<std::size_t>(std::max(near.widestFull, 0) + 1),
                                              std::vector<std::uint8_t>(width, 0));
  for (int y = 0; y < fill.height; ++y) {
    const std::uint8_t* row = fill.coverage.data() + static_cast<std::ptrdiff_t>(y) * fill.width;
    if (std::all_of(row, row + fill.width, [](std::uint8_t c) { return c == 0; })) continue;
    if (near.widestFull >= 0) {
      fillRuns(row, fill.width, radius, runs);
      for (int dy = -radius; dy <= radius; ++dy) {
        const int h = near.fullReach[static_cast<std::size_t>(dy + radius)];
        if (h < 0) continue;
        std::uint8_t* target = out.coverage.data() + static_cast<std::ptrdiff_t>(y + radius + dy) * out.width;
        const std::vector<std::uint8_t>& run = runs[static_cast<std::size_t>(h)];
        for (std::size_t x = 0; x < width; ++x) target[x] = std::max(target[x], run[x]);
      }
    }
    for (const RimOffset& o : near.rim) {
      std::uint8_t* target =
          out.coverage.data() + static_cast<std::ptrdiff_t>(y + radius + o.dy) * out.width + radius + o.dx;
      for (int x = 0; x < fill.width; ++x)
        if (row[x]) target[x] = std::max(target[x], (*o.weighed)[row[x]]);
    }
  }
  return out;
}

}  // namespace eng::ui
