// Which of the 32 object layers meet in the physics world; every pair does until told otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix() { masks_.fill(0xffffffffu); }

  static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

  // Symmetric: (a, b) and (b, a) are the same pair. Out-of-range layers are ignored.
  void set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    if (collide) {
      masks_[a] |= bit(b);
      masks_[b] |= bit(a);
    } else {
      masks_[a] &= ~bit(b);
      masks_[b] &= ~bit(a);
    }
  }
  bool collide(int a, int b) const { return valid(a) && valid(b) && (masks_[a] & bit(b)) != 0; }

 private:
  static std::uint32_t bit(int layer) { return 1u << static_cast<unsigned>(layer); }
  std::array<std::uint32_t, kLayerCount> masks_;
};

}  // namespace eng
