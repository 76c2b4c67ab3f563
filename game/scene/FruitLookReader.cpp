/*
 * Turns the look of a fruit kind into a FruitLook and works out the outline and cross-section it
 * describes. ReadFruitLook starts from the defaults, overwrites just the fields that are present,
 * and ends by testing the profile under the peel band. That test goes through ProfileAt, which
 * also shapes the body's surface, so what is checked is what gets built. Values out of range or
 * unknown names go to doc.fail with the path of the field, and the code after such a call counts
 * on it not returning.
 */
#include "game/scene/FruitLookReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/scene/ContentReaders.h"

namespace Tarnwick::Scenes {

using eng::content::Document;
using nlohmann::json;

namespace {

// The index of the matching name is cast straight to the enum, so each name array must keep the
// order of its enum: "stripes" at index 2 becomes SkinPattern::Stripes. A new enum value needs its
// name at the same place. The match is exact, upper and lower case included.
template <typename E, std::size_t N>
E Choice(const Document& doc, const json& object, const std::string& at, const std::string& name,
         const std::array<const char*, N>& names) {
  const std::string text = doc.string(object, at, name);
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<E>(i);
  // Reached only when no name matched; the list of accepted names goes into the message.
  std::string all;
  for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
  doc.fail(Document::join(at, name), "'" + text + "' is not one of " + all);
}

constexpr std::array<const char*, 4> kSkinPatterns{"blush", "speckles", "stripes", "gradient"};
constexpr std::array<const char*, 2> kFleshPatterns{"plain", "segments"};
constexpr std::array<const char*, 3> kInsideShapes{"wedge", "slice", "chunk"};
constexpr std::array<const char*, 3> kPartKinds{"stem", "leaf", "calyx"};

// Both limits are themselves accepted, so an amount of 0 or 1 passes.
float Between(const Document& doc, const json& object, const std::string& at, const std::string& name, float lo,
              float hi) {
  const float v = doc.number(object, at, name);
  if (v < lo || v > hi)
    doc.fail(Document::join(at, name), "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

void ReadProfile(const Document& doc, const json& look, const std::string& at, FruitLook& out) {
  const auto& list = doc.array(look, at, "profile");
  const std::string pat = Document::join(at, "profile");
  if (list.size() < 3 || list.size() > 32) doc.fail(pat, "needs 3 to 32 radii from the near end to the far end");
  // Drops the seven default radii; without this the new ones would be added behind them.
  out.profile.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_number()) doc.fail(Document::index(pat, i), "must be a number");
    const float r = doc.finite(list[i], Document::index(pat, i));
    // A radius of 0 is refused because the body closes by itself beyond the first and last points,
    // in ProfileAt.
    if (r <= 0.0f || r > 1.2f) doc.fail(Document::index(pat, i), "must be above 0 and at most 1.2");
    out.profile.push_back(r);
  }
}

// The order of the list matters: SkinAt mixes each layer over the result of the ones before it, so
// the last one lies on top.
std::vector<SkinLayer> ReadSkin(const Document& doc, const json& look, const std::string& at) {
  std::vector<SkinLayer> layers;
  const auto& list = doc.array(look, at, "skin");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string lat = Document::index(Document::join(at, "skin"), i);
    RefuseUnknown(doc, list[i], lat, {"pattern", "colour", "amount", "count"});
    SkinLayer layer;
    layer.pattern = Choice<SkinPattern>(doc, list[i], lat, "pattern", kSkinPatterns);
    layer.colour = ReadColour(doc, doc.member(list[i], lat, "colour"), Document::join(lat, "colour"));
    layer.amount = Between(doc, list[i], lat, "amount", 0.0f, 1.0f);
    // A layer without a count keeps the default of 8.
    if (list[i].contains("count")) layer.count = Between(doc, list[i], lat, "count", 1.0f, 64.0f);
    layers.push_back(layer);
  }
  return layers;
}

std::vector<FruitPart> ReadParts(const Document& doc, const json& look, const std::string& at) {
  std::vector<FruitPart> parts;
  const auto& list = doc.array(look, at, "parts");
  if (list.size() > 6) doc.fail(Document::join(at, "parts"), "has more than 6 parts");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string pat = Document::index(Document::join(at, "parts"), i);
    RefuseUnknown(doc, list[i], pat, {"kind", "colour", "size", "angle", "offset"});
    FruitPart part;
    part.kind = Choice<PartKind>(doc, list[i], pat, "kind", kPartKinds);
    part.colour = ReadColour(doc, doc.member(list[i], pat, "colour"), Document::join(pat, "colour"));
    part.size = Between(doc, list[i], pat, "size", 0.01f, 0.6f);
    // Degrees here; AddFruitPart turns them into radians.
    part.angle = Between(doc, list[i], pat, "angle", -360.0f, 360.0f);
    part.offset = Between(doc, list[i], pat, "offset", 0.0f, 0.5f);
    parts.push_back(part);
  }
  return parts;
}

// Fields left out stay 0, which means a round section. The limits also keep the section from
// collapsing: with an oval of 0.3 and a lobeDepth of 0.2 the radius still has at least 1 - 0.3 -
// 0.2 = 0.5 of its size before the crease is taken off.
FruitSection ReadSection(const Document& doc, const json& look, const std::string& lookAt) {
  const std::string at = Document::join(lookAt, "section");
  const auto& section = doc.object(look, lookAt, "section");
  RefuseUnknown(doc, section, at, {"oval", "ovalAngle", "lobes", "lobeDepth"});
  FruitSection out;
  if (section.contains("oval")) out.oval = Between(doc, section, at, "oval", -0.3f, 0.3f);
  if (section.contains("ovalAngle")) out.ovalAngle = Between(doc, section, at, "ovalAngle", -180.0f, 180.0f);
  if (section.contains("lobes")) out.lobes = doc.integer(section, at, "lobes", 0, 12);
  if (section.contains("lobeDepth")) out.lobeDepth = Between(doc, section, at, "lobeDepth", 0.0f, 0.2f);
  // With no lobes the depth would only make the fruit rounder all over, which radius already says.
  if (out.lobeDepth > 0.0f && out.lobes == 0)
    doc.fail(Document::join(at, "lobes"), "must be 1 or more with a lobeDepth");
  return out;
}

// The peel band sits on the body: under it the body must be neither far inside the band (pieces
// floating in the air) nor through it (pieces buried in the fruit).
void CheckBand(const Document& doc, const std::string& at, const FruitLook& look, float bandHalf) {
  // Samples the band's two edges and its middle. The default profile gives 1.0 in the middle and,
  // with a bandHalf of 0.5, 0.85 at both edges, just enough to pass.
  for (float along : {-bandHalf, 0.0f, bandHalf}) {
    const float r = ProfileAt(look, along);
    if (r < 0.85f || r > 1.1f)
      doc.fail(Document::join(at, "profile"),
               "makes the body " + std::to_string(r) + " of its radius under the peel band; it must be 0.85 to 1.1");
  }
}

}  // namespace

FruitLook ReadFruitLook(const Document& doc, const json& kind, const std::string& kindAt, float bandHalf) {
  FruitLook out;
  // The plain default look is returned at once, before the band check.
  if (!kind.contains("look")) return out;
  const std::string at = Document::join(kindAt, "look");
  const auto& look = doc.object(kind, kindAt, "look");
  RefuseUnknown(doc, look, at,
                {"profile", "dip", "bend", "crease", "section", "skin", "flesh", "fleshSecond", "fleshCount", "inside",
                 "seeds", "parts"});
  if (look.contains("profile")) ReadProfile(doc, look, at, out);
  if (look.contains("dip")) out.dip = Between(doc, look, at, "dip", 0.0f, 0.5f);
  if (look.contains("bend")) out.bend = Between(doc, look, at, "bend", -0.6f, 0.6f);
  if (look.contains("crease")) out.crease = Between(doc, look, at, "crease", 0.0f, 0.3f);
  if (look.contains("section")) out.section = ReadSection(doc, look, at);
  if (look.contains("skin")) out.skin = ReadSkin(doc, look, at);
  if (look.contains("flesh")) out.flesh = Choice<FleshPattern>(doc, look, at, "flesh", kFleshPatterns);
  if (look.contains("fleshSecond"))
    out.fleshSecond = ReadColour(doc, doc.member(look, at, "fleshSecond"), Document::join(at, "fleshSecond"));
  if (look.contains("fleshCount")) out.fleshCount = doc.integer(look, at, "fleshCount", 3, 24);
  if (look.contains("inside")) out.inside = Choice<InsideShape>(doc, look, at, "inside", kInsideShapes);
  if (look.contains("seeds")) out.seeds = ReadColour(doc, doc.member(look, at, "seeds"), Document::join(at, "seeds"));
  if (look.contains("parts")) out.parts = ReadParts(doc, look, at);
  // Must come after the profile is read. A look that leaves the profile out has the default one
  // tested here.
  CheckBand(doc, at, out, bandHalf);
  return out;
}

// Takes `along` to a position t counted in profile points, then interpolates. With the default
// seven points, along = -1 gives t = -1 and radius 0, along = -0.75 gives t = 0 and the first
// radius 0.55, and along = 0 gives t = 3 and radius 1.0. Values outside -1 to 1 are clamped to the
// ends.
float ProfileAt(const FruitLook& look, float along) {
  const std::vector<float>& p = look.profile;
  const int n = static_cast<int>(p.size());
  // The points stand at t = (i + 1) / (n + 1); the ends, at t = 0 and 1, have no radius.
  const float t = std::clamp((along + 1.0f) * 0.5f, 0.0f, 1.0f) * static_cast<float>(n + 1) - 1.0f;
  // The square root makes the end a rounded cap instead of a cone: halfway to the tip, at t =
  // -0.5, the radius is still 0.71 of the first point's. The max keeps rounding from putting a
  // negative number under the root.
  if (t <= 0.0f) return p.front() * std::sqrt(std::max(0.0f, t + 1.0f));
  if (t >= static_cast<float>(n - 1)) return p.back() * std::sqrt(std::max(0.0f, static_cast<float>(n) - t));
  // Here t lies strictly between 0 and n - 1, so i + 1 is a valid index. The outer neighbours p0
  // and p3 may fall off the list, and then the end point is used twice.
  const int i = static_cast<int>(t);
  const float u = t - static_cast<float>(i);
  const float p0 = p[static_cast<std::size_t>(std::max(i - 1, 0))], p1 = p[static_cast<std::size_t>(i)];
  const float p2 = p[static_cast<std::size_t>(i + 1)], p3 = p[static_cast<std::size_t>(std::min(i + 2, n - 1))];
  // Catmull-Rom: through every point, with no corners between them.
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u * u);
}

// With an oval of 0.2 and no turn, the section is 1 - 0.2 = 0.8 at the top and 1.2 at the sides.
// Lobes add a wave with one crest at the top: five lobes put a bump every 72 degrees and a hollow
// of the same depth between each two.
float SectionAt(const FruitLook& look, float angle) {
  const FruitSection& s = look.section;
  const float turn = s.ovalAngle * std::numbers::pi_v<float> / 180.0f;
  // cos 2a is 1 across (a = 90 degrees) and -1 at the top, so a positive oval is wider than tall.
  const float round =
      1.0f - s.oval * std::cos(2.0f * (angle - turn)) + s.lobeDepth * std::cos(static_cast<float>(s.lobes) * angle);
  // Brings the angle into -pi to pi, so that 2 pi counts as the top again. The body mesh repeats
  // its first column at 2 pi, and without this the groove would be missing there and the surface
  // would not close.
  const float top = std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
  // The groove is deepest at the top and fades smoothly to both sides, down to about 0.37 of its
  // depth at 0.35 radians, some 20 degrees.
  return round * (1.0f - look.crease * std::exp(-top * top / 0.12f));
}

}  // namespace Tarnwick::Scenes
