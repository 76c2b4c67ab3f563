#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"

namespace eng::ui {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

// Signed distances in pixels: negative inside the shape.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float ring(vec2 p, vec2 c, float r, float halfThickness) { return std::fabs(glm::length(p - c) - r) - halfThickness; }
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float capsule(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
vec2 rotate(vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// One sprite being painted, y up, in straight (not premultiplied) alpha.
class Picture {
 public:
  Picture(int width, int height)
      : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), vec4(1, 1, 1, 0)) {}
  int width() const { return w_; }
  int height() const { return h_; }
  const vec4& at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

  // Lays `colour` over what is there wherever the distance is negative, with one pixel of smoothing
  // (or `soft` pixels, for shadows).
  void shape(const std::function<float(vec2)>& distance, vec4 colour, float soft = 1.0f) {
    covered([&](vec2 p) { return std::clamp(0.5f - distance(p) / soft, 0.0f, 1.0f); }, colour);
  }
  // Lays `colour` over what is there with the given opacity at each pixel centre.
  void covered(const std::function<float(vec2)>& opacity, vec4 colour) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        blend(px_[static_cast<std::size_t>(y * w_ + x)], colour, opacity(vec2(x + 0.5f, y + 0.5f)));
    firstLayer_ = false;
  }

 private:
  void blend(vec4& dst, vec4 src, float coverage) const {
    const float a = std::clamp(src.w * coverage, 0.0f, 1.0f);
    if (dst.w <= 0.0f) {
      // Clear pixels take the colour of the shape beside them, so filtering never pulls in a dark fringe.
      if (a > 0.0f || firstLayer_) dst = vec4(glm::vec3(src), a);
      return;
    }
    const float outA = a + dst.w * (1.0f - a);
    const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
    dst = vec4(rgb, outA);
  }

  int w_, h_;
  std::vector<vec4> px_;
  bool firstLayer_ = true;
};

struct Recipe {
  const char* name;
  int width, height;
  vec4 border;  // left, bottom, right, top
  float pixelsPerUnit;
  std::function<void(Picture&)> paint;
};

const vec4 kWhite(1.0f);

std::vector<vec2> starPoints(vec2 c, float outer, float inner, int points) {
  std::vector<vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

// A pill that keeps its caps round at any size: a circle sliced through its middle, with a border so
// wide that a sliced image always shrinks it to half the height.
Recipe pill(const char* name, std::function<void(Picture&)> paint) {
  return {name, 128, 128, vec4(64.0f), 0.5f, std::move(paint)};
}

std::vector<Recipe> recipes() {
  const vec2 mid(64.0f);
  std::vector<Recipe> r;
  r.push_back({"white", 8, 8, vec4(0.0f), 1.0f, [](Picture& p) { p.covered([](vec2) { return 1.0f; }, kWhite); }});
  r.push_back({"rounded", 64, 64, vec4(26.0f), 2.0f,
               [](Picture& p) { p.shape([](vec2 q) { return roundBox(q, vec2(32), vec2(31.5f), 24.0f); }, kWhite); }});
  r.push_back({"shadow", 96, 96, vec4(44.0f), 2.0f, [](Picture& p) {
                 p.covered(
                     [](vec2 q) {
                       const float d = roundBox(q, vec2(48), vec2(28.0f), 16.0f);
                       const float t = std::clamp((d + 8.0f) / 28.0f, 0.0f, 1.0f);
                       return 1.0f - t * t * (3.0f - 2.0f * t);
                     },
                     kWhite);
               }});
  r.push_back(pill("pill", [mid](Picture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 63.5f); }, kWhite); }));
  r.push_back(pill("switch", [mid](Picture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 63.5f); }, kWhite); }));
  r.push_back(pill("segment_empty", [mid](Picture& p) {
    p.shape([mid](vec2 q) { return circle(q, mid, 58.0f); }, vec4(0.0f, 0.0f, 0.0f, 0.32f));
    p.shape([mid](vec2 q) { return ring(q, mid, 60.5f, 3.0f); }, vec4(1.0f, 1.0f, 1.0f, 0.95f));
  }));
  r.push_back(pill("segment_full", [mid](Picture& p) {
    // A finished segment wears a gold rim around its fill.
    p.shape([mid](vec2 q) { return circle(q, mid, 63.5f); }, vec4(1.0f, 0.8f, 0.2f, 1.0f));
    p.shape([mid](vec2 q) { return ring(q, mid, 61.5f, 1.2f); }, vec4(0.85f, 0.55f, 0.08f, 1.0f));
  }));
  r.push_back(
      pill("segment_fill", [mid](Picture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 53.0f); }, kWhite); }));
  r.push_back({"circle", 128, 128, vec4(0.0f), 1.0f,
               [mid](Picture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 62.0f); }, kWhite); }});
  r.push_back({"ring", 128, 128, vec4(0.0f), 1.0f,
               [mid](Picture& p) { p.shape([mid](vec2 q) { return ring(q, mid, 55.0f, 7.0f); }, kWhite); }});
  r.push_back({"glow", 128, 128, vec4(0.0f), 1.0f, [mid](Picture& p) {
                 p.covered(
                     [mid](vec2 q) {
                       const float t = std::clamp(1.0f - glm::length(q - mid) / 63.0f, 0.0f, 1.0f);
                       return t * std::sqrt(t);
                     },
                     kWhite);
               }});
  r.push_back({"cross", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 p.shape(
                     [](vec2 q) {
                       return std::min(capsule(q, {30, 30}, {98, 98}, 12.0f), capsule(q, {30, 98}, {98, 30}, 12.0f));
                     },
                     kWhite);
               }});
  r.push_back({"check", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 p.shape(
                     [](vec2 q) {
                       return std::min(capsule(q, {26, 66}, {52, 38}, 11.0f), capsule(q, {52, 38}, {102, 92}, 11.0f));
                     },
                     kWhite);
               }});
  r.push_back({"coin", 128, 128, vec4(0.0f), 1.0f, [mid](Picture& p) {
                 p.shape([mid](vec2 q) { return circle(q, mid, 61.0f); }, vec4(0.76f, 0.47f, 0.04f, 1.0f));
                 p.shape([mid](vec2 q) { return circle(q, mid + vec2(0, 2), 55.0f); }, vec4(1.0f, 0.80f, 0.22f, 1.0f));
                 p.shape([mid](vec2 q) { return ring(q, mid + vec2(0, 2), 45.0f, 3.0f); },
                         vec4(0.88f, 0.58f, 0.07f, 1.0f));
                 // A soft shine at the upper left sells the metal.
                 p.shape(
                     [mid](vec2 q) {
                       return std::max(circle(q, {44, 88}, 16.0f), circle(q, mid + vec2(0, 2), 52.0f));
                     },
                     vec4(1.0f, 1.0f, 1.0f, 0.35f), 6.0f);
               }});
  r.push_back({"star", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 const auto pts = starPoints({64, 60}, 57.0f, 23.0f, 5);
                 p.shape([pts](vec2 q) { return polygon(q, pts) - 3.0f; }, kWhite);
               }});
  r.push_back({"gear", 128, 128, vec4(0.0f), 1.0f, [mid](Picture& p) {
                 p.shape(
                     [mid](vec2 q) {
                       float d = circle(q, mid, 40.0f);
                       for (int i = 0; i < 8; ++i) {
                         const vec2 local = rotate(q - mid, -static_cast<float>(i) * kPi / 4.0f);
                         d = std::min(d, roundBox(local, {46, 0}, {12, 10}, 3.0f));
                       }
                       return std::max(d, -circle(q, mid, 17.0f));
                     },
                     kWhite);
               }});
  r.push_back({"play", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 const std::vector<vec2> tri{{42, 30}, {104, 64}, {42, 98}};
                 p.shape([tri](vec2 q) { return polygon(q, tri) - 6.0f; }, kWhite);
               }});
  r.push_back({"video", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 const std::vector<vec2> lens{{92, 64}, {118, 40}, {118, 88}};
                 p.shape(
                     [lens](vec2 q) {
                       return std::min(roundBox(q, {52, 64}, {40, 30}, 10.0f), polygon(q, lens) - 3.0f);
                     },
                     kWhite);
               }});
  r.push_back({"bag", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 p.shape(
                     [](vec2 q) {
                       const float body = roundBox(q, {64, 48}, {44, 38}, 10.0f);
                       const float handle = std::max(ring(q, {64, 86}, 22.0f, 6.0f), 84.0f - q.y);
                       return std::min(body, handle);
                     },
                     kWhite);
               }});
  r.push_back({"speaker", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 const std::vector<vec2> cone{{18, 48}, {40, 48}, {66, 22}, {66, 106}, {40, 80}, {18, 80}};
                 p.shape(
                     [cone](vec2 q) {
                       const vec2 d = q - vec2(66, 64);
                       const float wedge = (std::fabs(d.y) - d.x) * 0.7071f;
                       const float waves = std::min(ring(q, {66, 64}, 22.0f, 5.0f), ring(q, {66, 64}, 42.0f, 5.0f));
                       return std::min(polygon(q, cone) - 3.0f, std::max(waves, wedge));
                     },
                     kWhite);
               }});
  r.push_back(
      {"vibration", 128, 128, vec4(0.0f), 1.0f, [mid](Picture& p) {
         p.shape(
             [mid](vec2 q) {
               const float phone = std::max(roundBox(q, mid, {25, 44}, 9.0f), -roundBox(q, mid, {16, 35}, 3.0f));
               float waves = std::min(capsule(q, {22, 48}, {22, 80}, 4.5f), capsule(q, {106, 48}, {106, 80}, 4.5f));
               waves = std::min(waves,
                                std::min(capsule(q, {8, 55}, {8, 73}, 4.5f), capsule(q, {120, 55}, {120, 73}, 4.5f)));
               return std::min(phone, waves);
             },
             kWhite);
       }});
  r.push_back({"drop", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
                 const std::vector<vec2> tip{{64, 120}, {33, 56}, {95, 56}};
                 p.shape([tip](vec2 q) { return std::min(circle(q, {64, 46}, 34.0f), polygon(q, tip)); }, kWhite);
               }});
  r.push_back(
      {"cup", 128, 128, vec4(0.0f), 1.0f, [](Picture& p) {
         const std::vector<vec2> body{{26, 98}, {98, 98}, {88, 38}, {36, 38}};
         p.shape(
             [body](vec2 q) {
               const float handle = std::max(ring(q, {98, 72}, 14.0f, 5.0f), 92.0f - q.x);
               return std::min(std::min(polygon(q, body) - 4.0f, handle), capsule(q, {16, 24}, {110, 24}, 6.0f));
             },
             kWhite);
       }});
  r.push_back({"rays", 256, 256, vec4(0.0f), 1.0f, [](Picture& p) {
                 p.covered(
                     [](vec2 q) {
                       const vec2 d = q - vec2(128.0f);
                       const float radius = glm::length(d);
                       const float sector = 2.0f * kPi / 12.0f;
                       const float a = std::atan2(d.y, d.x) + 2.0f * kPi;
                       const float off = std::fabs(std::fmod(a, sector) - sector * 0.5f);
                       const float edge = std::clamp(0.5f - (off - 0.13f) * radius, 0.0f, 1.0f);
                       return edge * std::clamp(1.0f - radius / 126.0f, 0.0f, 1.0f);
                     },
                     kWhite);
               }});
  r.push_back({"fade_down", 16, 128, vec4(0.0f), 1.0f,
               [](Picture& p) { p.covered([](vec2 q) { return q.y / 128.0f; }, kWhite); }});
  return r;
}

}  // namespace

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

std::vector<std::string> SpriteLibrary::names() {
  std::vector<std::string> out;
  for (const Recipe& r : recipes()) out.emplace_back(r.name);
  return out;
}

void SpriteLibrary::paint() {
  painted_ = true;
  auto list = recipes();
  // Shelves of sprites, tallest first, left to right.
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list[a].height > list[b].height; });
  std::vector<glm::ivec2> at(list.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (std::size_t i : order) {
    if (x + list[i].width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    at[i] = {x, y};
    x += list[i].width + kPadding;
    shelf = std::max(shelf, list[i].height);
  }
  int height = 64;
  while (height < y + shelf + kPadding) height *= 2;

  texture_.width = kAtlasWidth;
  texture_.height = height;
  texture_.rgba.assign(static_cast<std::size_t>(kAtlasWidth * height * 4), 0);
  const float W = static_cast<float>(kAtlasWidth), H = static_cast<float>(height);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Recipe& r = list[i];
    Picture picture(r.width, r.height);
    r.paint(picture);
    for (int py = 0; py < r.height; ++py)
      for (int px = 0; px < r.width; ++px) {
        const vec4& c = picture.at(px, r.height - 1 - py);  // the atlas keeps its rows top first
        const std::size_t o = static_cast<std::size_t>(((at[i].y + py) * kAtlasWidth + at[i].x + px) * 4);
        for (int k = 0; k < 4; ++k)
          texture_.rgba[o + static_cast<std::size_t>(k)] =
              static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      }
    Sprite s;
    s.name = r.name;
    s.pixelSize = {static_cast<float>(r.width), static_cast<float>(r.height)};
    s.border = r.border;
    s.pixelsPerUnit = r.pixelsPerUnit;
    const float x0 = static_cast<float>(at[i].x), y0 = static_cast<float>(at[i].y);
    s.uv = Rect{{x0 / W, (y0 + static_cast<float>(r.height)) / H}, {(x0 + static_cast<float>(r.width)) / W, y0 / H}};
    if (s.name == "white") {
      // Sampled well inside, so filtering never reaches the clear padding around it.
      const glm::vec2 c = s.uv.center();
      s.uv = Rect{c, c};
    }
    sprites_.emplace(s.name, std::move(s));
  }
  ++texture_.revision;
}

const Sprite* SpriteLibrary::find(std::string_view name) {
  if (!painted_) paint();
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return &it->second;
  if (reported_.insert(std::string(name)).second)
    log::warn("interface: no sprite called '{}'; drawn as a plain rectangle", name);
  return nullptr;
}

const Sprite& SpriteLibrary::white() {
  if (!painted_) paint();
  return sprites_.at("white");
}

const Texture& SpriteLibrary::texture() {
  if (!painted_) paint();
  return texture_;
}

}  // namespace eng::ui
