#include "game/ui/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace Tarnwick::Views {

namespace {

using eng::ui::SpritePicture;
using eng::ui::SpriteRecipe;
using glm::vec2;
using glm::vec4;
using namespace eng::ui::sdf;

const vec4 kWhite(1.0f);
const vec2 kMid(64.0f);

// A plain 128 by 128 icon, never sliced.
SpriteRecipe Icon(const char* name, std::function<void(SpritePicture&)> paint) {
  return {name, 128, 128, vec4(0.0f), 1.0f, std::move(paint)};
}

void SwitchAndSegments(std::vector<SpriteRecipe>& r) {
  r.push_back(eng::ui::pillRecipe(
      "switch", [](SpritePicture& p) { p.shape([](vec2 q) { return circle(q, kMid, 63.5f); }, kWhite); }));
  r.push_back(eng::ui::pillRecipe("segment_empty", [](SpritePicture& p) {
    p.shape([](vec2 q) { return circle(q, kMid, 58.0f); }, vec4(0.0f, 0.0f, 0.0f, 0.32f));
    p.shape([](vec2 q) { return ring(q, kMid, 60.5f, 3.0f); }, vec4(1.0f, 1.0f, 1.0f, 0.95f));
  }));
  r.push_back(eng::ui::pillRecipe("segment_full", [](SpritePicture& p) {
    // A finished segment wears a gold rim around its fill.
    p.shape([](vec2 q) { return circle(q, kMid, 63.5f); }, vec4(1.0f, 0.8f, 0.2f, 1.0f));
    p.shape([](vec2 q) { return ring(q, kMid, 61.5f, 1.2f); }, vec4(0.85f, 0.55f, 0.08f, 1.0f));
  }));
  r.push_back(eng::ui::pillRecipe(
      "segment_fill", [](SpritePicture& p) { p.shape([](vec2 q) { return circle(q, kMid, 53.0f); }, kWhite); }));
}

void CoinAndGear(std::vector<SpriteRecipe>& r) {
  r.push_back(Icon("coin", [](SpritePicture& p) {
    p.shape([](vec2 q) { return circle(q, kMid, 61.0f); }, vec4(0.76f, 0.47f, 0.04f, 1.0f));
    p.shape([](vec2 q) { return circle(q, kMid + vec2(0, 2), 55.0f); }, vec4(1.0f, 0.80f, 0.22f, 1.0f));
    p.shape([](vec2 q) { return ring(q, kMid + vec2(0, 2), 45.0f, 3.0f); }, vec4(0.88f, 0.58f, 0.07f, 1.0f));
    // A soft shine at the upper left sells the metal.
    p.shape(
        [](vec2 q) {
          return std::max(circle(q, {44, 88}, 16.0f), circle(q, kMid + vec2(0, 2), 52.0f));
        },
        vec4(1.0f, 1.0f, 1.0f, 0.35f), 6.0f);
  }));
  r.push_back(Icon("gear", [](SpritePicture& p) {
    p.shape(
        [](vec2 q) {
          float d = circle(q, kMid, 40.0f);
          for (int i = 0; i < 8; ++i) {
            const vec2 local = rotate(q - kMid, -static_cast<float>(i) * kPi / 4.0f);
            d = std::min(d, roundBox(local, {46, 0}, {12, 10}, 3.0f));
          }
          return std::max(d, -circle(q, kMid, 17.0f));
        },
        kWhite);
  }));
}

void ShopAndVideo(std::vector<SpriteRecipe>& r) {
  r.push_back(Icon("video", [](SpritePicture& p) {
    const std::vector<vec2> lens{{92, 64}, {118, 40}, {118, 88}};
    p.shape(
        [lens](vec2 q) {
          return std::min(roundBox(q, {52, 64}, {40, 30}, 10.0f), polygon(q, lens) - 3.0f);
        },
        kWhite);
  }));
  // A padlock: a shackle arching over a rounded body with a keyhole.
  r.push_back(Icon("lock", [](SpritePicture& p) {
    p.shape(
        [](vec2 q) {
          const float body = roundBox(q, {64, 44}, {38, 30}, 8.0f);
          const float shackle = std::max(ring(q, {64, 78}, 24.0f, 7.0f), 70.0f - q.y);
          const float legs = std::min(capsule(q, {40, 70}, {40, 78}, 7.0f), capsule(q, {88, 70}, {88, 78}, 7.0f));
          const float hole = std::min(circle(q, {64, 50}, 8.0f), roundBox(q, {64, 36}, {3.5f, 10.0f}, 2.0f));
          return std::max(std::min(std::min(body, shackle), legs), -hole);
        },
        kWhite);
  }));
  r.push_back(Icon("bag", [](SpritePicture& p) {
    p.shape(
        [](vec2 q) {
          const float body = roundBox(q, {64, 48}, {44, 38}, 10.0f);
          const float handle = std::max(ring(q, {64, 86}, 22.0f, 6.0f), 84.0f - q.y);
          return std::min(body, handle);
        },
        kWhite);
  }));
}

void SoundAndVibration(std::vector<SpriteRecipe>& r) {
  r.push_back(Icon("speaker", [](SpritePicture& p) {
    const std::vector<vec2> cone{{18, 48}, {40, 48}, {66, 22}, {66, 106}, {40, 80}, {18, 80}};
    p.shape(
        [cone](vec2 q) {
          const vec2 d = q - vec2(66, 64);
          const float wedge = (std::fabs(d.y) - d.x) * 0.7071f;
          const float waves = std::min(ring(q, {66, 64}, 22.0f, 5.0f), ring(q, {66, 64}, 42.0f, 5.0f));
          return std::min(polygon(q, cone) - 3.0f, std::max(waves, wedge));
        },
        kWhite);
  }));
  r.push_back(Icon("vibration", [](SpritePicture& p) {
    p.shape(
        [](vec2 q) {
          const float phone = std::max(roundBox(q, kMid, {25, 44}, 9.0f), -roundBox(q, kMid, {16, 35}, 3.0f));
          float waves = std::min(capsule(q, {22, 48}, {22, 80}, 4.5f), capsule(q, {106, 48}, {106, 80}, 4.5f));
          waves = std::min(waves, std::min(capsule(q, {8, 55}, {8, 73}, 4.5f), capsule(q, {120, 55}, {120, 73}, 4.5f)));
          return std::min(phone, waves);
        },
        kWhite);
  }));
}

void DropAndCup(std::vector<SpriteRecipe>& r) {
  r.push_back(Icon("drop", [](SpritePicture& p) {
    const std::vector<vec2> tip{{64, 120}, {33, 56}, {95, 56}};
    p.shape([tip](vec2 q) { return std::min(circle(q, {64, 46}, 34.0f), polygon(q, tip)); }, kWhite);
  }));
  r.push_back(Icon("cup", [](SpritePicture& p) {
    const std::vector<vec2> body{{26, 98}, {98, 98}, {88, 38}, {36, 38}};
    p.shape(
        [body](vec2 q) {
          const float handle = std::max(ring(q, {98, 72}, 14.0f, 5.0f), 92.0f - q.x);
          return std::min(std::min(polygon(q, body) - 4.0f, handle), capsule(q, {16, 24}, {110, 24}, 6.0f));
        },
        kWhite);
  }));
}

}  // namespace

void AddGameSprites(eng::ui::SpriteLibrary& library) {
  std::vector<SpriteRecipe> r;
  SwitchAndSegments(r);
  CoinAndGear(r);
  ShopAndVideo(r);
  SoundAndVibration(r);
  DropAndCup(r);
  library.add(std::move(r));
}

}  // namespace Tarnwick::Views
