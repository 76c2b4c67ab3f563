/*
 * Reads the designers' JSON files into one GameplayContent and stops at the first value that
 * breaks a rule, naming the field. Each loader opens its own file and fills its part of the shared
 * object. The scene layout must come first, because the fruits are checked against its peel count,
 * knife box and fruit distance. The colours must follow the fruits, since each colour list has to
 * cover every fruit kind. Obstacles and levels spell their difficulties through one name table,
 * whose order is also the enum's.
 */
#include "game/scene/GameplayContent.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

#include "engine/content/ContentFile.h"
#include "game/scene/FruitLookReader.h"
#include "game/scene/PeelLayout.h"

namespace Tarnwick::Scenes {

using eng::content::Document;
using nlohmann::json;

namespace {

// Turns a name into an enum value by its place in `names`, so a table must follow the enum's order
// from 0: "Right" in kDirections gives 2. The match is exact, case included. After a miss nothing
// is returned, so doc.fail must throw.
template <typename E, std::size_t N>
E Named(const Document& doc, const std::string& at, const std::string& text, const std::array<const char*, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<E>(i);
  // The refusal lists the accepted names, as in "Linear, Boomerang, SpeedChange"; the comma is
  // left out only before the first.
  std::string all;
  for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
  doc.fail(at, "'" + text + "' is not one of " + all);
}

// Reordering one of these tables changes what the names in the content files mean; a new
// enumerator needs its name at the same place.
constexpr std::array<const char*, 3> kRotationTypes{"Linear", "Boomerang", "SpeedChange"};
constexpr std::array<const char*, 3> kDirections{"Random", "Left", "Right"};
constexpr std::array<const char*, 5> kDifficulties{"Empty", "Tutorial", "Easy", "Medium", "Hard"};

// A missing angleToScan or speedChange keeps RotationSpec's default, 360 or 25. The other three
// fields are read whatever the type.
RotationSpec Rotation(const Document& doc, const json& object, const std::string& at) {
  RotationSpec r;
  r.type = Named<RotationType>(doc, Document::join(at, "type"), doc.string(object, at, "type"), kRotationTypes);
  r.speed = Positive(doc, object, at, "speed");
  r.direction =
      Named<RotationDirecion>(doc, Document::join(at, "direction"), doc.string(object, at, "direction"), kDirections);
  if (object.contains("angleToScan")) r.angleToScan = Positive(doc, object, at, "angleToScan");
  if (object.contains("speedChange")) r.speedChange = doc.number(object, at, "speedChange");
  // A negative change is allowed as long as some forward speed remains: at speed 100, -99 passes
  // and -100 is refused. The other rotation types skip this check.
  if (r.type == RotationType::SpeedChange && r.speedChange <= -r.speed)
    doc.fail(Document::join(at, "speedChange"), "would stop or reverse the spinner");
  return r;
}

// The look's field that moves the peel furthest from round at `angle`, to name in a refusal.
std::string SectionField(const FruitLook& look, float angle) {
  const FruitSection& s = look.section;
  // Brings the angle to between minus and plus half a turn, so that both sides of the top count
  // alike: 350 degrees becomes -10, where the crease below still has about 0.78 of its full depth.
  const float top = std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
  const float oval = std::abs(s.oval * std::cos(2.0f * (angle - glm::radians(s.ovalAngle))));
  const float lobes = std::abs(s.lobeDepth * std::cos(static_cast<float>(s.lobes) * angle));
  const float crease = look.crease * std::exp(-top * top / 0.12f);
  // On a tie the crease is named before the oval, and the oval before the lobes.
  if (crease >= oval && crease >= lobes) return "look.crease";
  return oval >= lobes ? "look.section.oval" : "look.section.lobeDepth";
}

// Every peel piece must pass through the knife's box as the fruit turns, with the normal box and
// with the frenzy's wider one; a piece out of reach would keep a frenzy waiting for ever. On a fruit
// that is not round the pieces stand at different heights, so each is checked where it lies.
void CheckReach(const Document& doc, const std::string& at, const FruitKind& f, const SceneLayout& l) {
  // A touch of a hair's breadth is lost to the physics' tolerances: a piece must reach this far in.
  constexpr float kOverlap = 0.005f;
  // Both boxes share one centre and differ only in size, so a fruit has to pass with each of them.
  for (glm::vec3 box : {l.knifeTriggerSize, kFrenzyTriggerSize}) {
    const float knifeY = l.knifeDown.y + l.knifeTriggerCenter.y;
    const float lowest = knifeY - box.y * 0.5f, highest = knifeY + box.y * 0.5f;
    const float knifeZ = l.knifeDown.z + l.knifeTriggerCenter.z;
    // How far along the spit from the box's middle a ring still meets the box.
    const float alongReach = box.z * 0.5f + f.ringSpacing * 0.45f;
    // Every piece is tried, not one per ring: on an oval or lobed fruit the radius changes with
    // the angle.
    for (int ring = 0; ring < f.rings; ++ring)
      for (int i = 0; i < f.piecesPerRing; ++i) {
        const PeelPlace p = PeelPieceAt(f, ring, i);
        const float inner = p.radius - f.thickness * 0.5f, outer = p.radius + f.thickness * 0.5f;
        // Compares the piece's span at the top of its turn with the box's height. A radius of 0.6
        // and a thickness of 0.08 span 0.56 to 0.64: a box starting at 0.62 is reached, one
        // starting at 0.64 is not.
        if (outer < lowest + kOverlap || inner > highest - kOverlap) {
          // The exact comparison is meant: where the section is 1, PeelRadiusAt adds nothing to
          // the radius. Then the radius itself is to blame, otherwise the look that moved the
          // piece.
          const bool round = p.radius == f.radius;
          doc.fail(Document::join(at, round ? "radius" : SectionField(f.look, glm::radians(p.angle))),
                   "puts the peel " + std::to_string(p.radius) + " from the spit at " + std::to_string(p.angle) +
                       " degrees, out of the knife's reach (knife box from " + std::to_string(lowest) + " to " +
                       std::to_string(highest) + ")");
        }
        // With a box 0.3 deep and rings 0.11 apart the reach is 0.15 + 0.0495 = 0.1995, so a ring
        // whose middle lies 0.2 or more from the box's middle is refused.
        if (std::abs(p.z - knifeZ) >= alongReach)
          doc.fail(Document::join(at, "peel.rings"), "puts a ring of peel beside the knife's box along the spit");
      }
    // The next fruit waits fruitDistance further along: a ring of it in the box would be cut before its
    // turn, and its fruit then never counts as peeled.
    for (int ring = 0; ring < f.rings; ++ring) {
      // Piece 0 stands for its whole ring, as z depends on the ring alone. With a reach of 0.1995
      // and the knife at z 0, a ring at -0.055 is refused for a fruitDistance of 0.2 (0.145 away)
      // but passes for 0.3 (0.245 away).
      if (std::abs(PeelPieceAt(f, ring, 0).z + l.fruitDistance - knifeZ) < alongReach)
        doc.fail(Document::join(at, "peel.rings"),
                 "puts a ring of the fruit waiting behind, the scene's level.fruitDistance (" +
                     std::to_string(l.fruitDistance) + ") along the spit, in the knife's box");
    }
  }
}

// Needs c.layout already loaded. The kinds are appended in file order.
void LoadFruits(const std::filesystem::path& dir, GameplayContent& c) {
  const auto doc = Document::load(dir / "fruits.json");
  const auto& r = doc.root();
  const int peelCount = doc.integer(r, "", "peelCount", 1, 1000);
  if (peelCount != c.layout.peelCount)
    doc.fail("peelCount", "is " + std::to_string(peelCount) + " but the scene counts " +
                              std::to_string(c.layout.peelCount) + " pieces to a fruit");
  const auto& kinds = doc.array(r, "", "kinds");
  if (kinds.empty()) doc.fail("kinds", "needs at least one fruit kind");
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string at = Document::index("kinds", i);
    const auto& k = kinds[i];
    FruitKind f;
    f.name = doc.string(k, at, "name");
    f.radius = Positive(doc, k, at, "radius");
    f.length = Positive(doc, k, at, "length");
    f.peelColor = ReadColour(doc, doc.member(k, at, "peelColor"), Document::join(at, "peelColor"));
    f.insideColor = ReadColour(doc, doc.member(k, at, "insideColor"), Document::join(at, "insideColor"));
    const std::string peelAt = Document::join(at, "peel");
    const auto& peel = doc.object(k, at, "peel");
    f.rings = doc.integer(peel, peelAt, "rings", 1, 10);
    f.piecesPerRing = doc.integer(peel, peelAt, "piecesPerRing", 3, 500);
    f.ringSpacing = Positive(doc, peel, peelAt, "ringSpacing");
    f.thickness = Positive(doc, peel, peelAt, "thickness");
    // A peel as thick as its fruit has no inside, and one of a great thickness is a piece beyond the
    // physics' bounds that the knife never touches.
    if (!(f.thickness < f.radius))
      doc.fail(Document::join(peelAt, "thickness"), "must be less than the fruit's radius");
    // The split between rings and pieces is free as long as the product fits: 60 can be 2 rings of
    // 30 or 3 of 20.
    if (f.rings * f.piecesPerRing != peelCount)
      doc.fail(peelAt, "has " + std::to_string(f.rings * f.piecesPerRing) + " pieces; every fruit needs exactly " +
                           std::to_string(peelCount));
    f.insidePieces = doc.integer(k, at, "insidePieces", 2, 64);
    f.rotation = Rotation(doc, doc.object(k, at, "rotation"), Document::join(at, "rotation"));
    // The last argument is the share of the body's length that the peel band covers: 2 rings 0.11
    // apart on a body 1.0 long give 0.22.
    f.look = ReadFruitLook(doc, k, at, static_cast<float>(f.rings) * f.ringSpacing / f.length);
    // Must come after the look is read, since the look decides how far each piece stands from the
    // spit.
    CheckReach(doc, at, f, c.layout);
    c.fruits.push_back(f);
  }
}

// Runs after LoadFruits, whose count sets the least length of both lists. Extra colours are
// accepted and kept.
void LoadColours(const std::filesystem::path& dir, GameplayContent& c) {
  const auto doc = Document::load(dir / "colors.json");
  for (const char* name : {"waterParticleColors", "obstacleColors"}) {
    const auto& list = doc.array(doc.root(), "", name);
    if (list.size() < c.fruits.size())
      doc.fail(name, "has " + std::to_string(list.size()) + " colours for " + std::to_string(c.fruits.size()) +
                         " fruit kinds");
    // `name` is a plain character pointer; wrapping it in a string makes == compare the text and
    // not the addresses.
    auto& out = std::string(name) == "waterParticleColors" ? c.colors.waterParticleColors : c.colors.obstacleColors;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(ReadColour(doc, list[i], Document::index(name, i)));
  }
}

// An obstacle is filed under its entry's position `d`, not under the name read. The name is only
// checked against that position, so the file must list the difficulties in the table's order.
void LoadObstacles(const std::filesystem::path& dir, GameplayContent& c) {
  const auto doc = Document::load(dir / "obstacles.json");
  const auto& lists = doc.array(doc.root(), "", "difficultyLevels");
  if (lists.size() != kDifficulties.size())
    doc.fail("difficultyLevels", "needs one entry per difficulty, Empty to Hard");
  for (std::size_t d = 0; d < lists.size(); ++d) {
    const std::string at = Document::index("difficultyLevels", d);
    const std::string name = doc.string(lists[d], at, "difficulty");
    if (name != kDifficulties[d])
      doc.fail(Document::join(at, "difficulty"), std::string("must be ") + kDifficulties[d]);
    const auto& obstacles = doc.array(lists[d], at, "obstacles");
    // This holds for Empty too: its list needs an obstacle, though that obstacle may have no
    // spinners.
    if (obstacles.empty()) doc.fail(Document::join(at, "obstacles"), "needs at least one obstacle to draw from");
    for (std::size_t o = 0; o < obstacles.size(); ++o) {
      const std::string oat = Document::index(Document::join(at, "obstacles"), o);
      ObstacleSpec spec;
      spec.name = doc.string(obstacles[o], oat, "name");
      const auto& spinners = doc.array(obstacles[o], oat, "spinners");
      // Position 0 is Empty in kDifficulties; moving that name would move this exemption to
      // another difficulty.
      if (d != 0 && spinners.empty())
        doc.fail(Document::join(oat, "spinners"), "only the Empty difficulty may be empty");
      for (std::size_t s = 0; s < spinners.size(); ++s) {
        const std::string sat = Document::index(Document::join(oat, "spinners"), s);
        SpinnerSpec spinner;
        spinner.rotation = Rotation(doc, doc.object(spinners[s], sat, "rotation"), Document::join(sat, "rotation"));
        const auto& parts = doc.array(spinners[s], sat, "parts");
        if (parts.empty()) doc.fail(Document::join(sat, "parts"), "a spinner needs at least one bar or blade");
        for (std::size_t p = 0; p < parts.size(); ++p) {
          const std::string pat = Document::index(Document::join(sat, "parts"), p);
          ObstaclePart part;
          const std::string kind = doc.string(parts[p], pat, "kind");
          if (kind != "bar" && kind != "blade") doc.fail(Document::join(pat, "kind"), "must be bar or blade");
          // The check above leaves two kinds, so whatever is not a blade here is a bar.
          part.blade = kind == "blade";
          part.angle = doc.number(parts[p], pat, "angle");
          part.inner = Positive(doc, parts[p], pat, "inner");
          part.length = Positive(doc, parts[p], pat, "length");
          part.width = Positive(doc, parts[p], pat, "width");
          spinner.parts.push_back(part);
        }
        spec.spinners.push_back(spinner);
      }
      c.obstacles[d].push_back(spec);
    }
  }
}

void LoadLevels(const std::filesystem::path& dir, GameplayContent& c) {
  const auto doc = Document::load(dir / "levels.json");
  const auto& levels = doc.array(doc.root(), "", "levels");
  if (levels.empty()) doc.fail("levels", "needs at least one level (the claim reads the last one)");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string at = Document::index("levels", i);
    Config::Level level;
    level.completionReward = doc.integer(levels[i], at, "completionReward", 0, 100000000);
    const auto& fruits = doc.array(levels[i], at, "fruits");
    // The progress bar has three segments, one per fruit.
    if (fruits.empty() || fruits.size() > static_cast<std::size_t>(kMaxFruitsPerLevel))
      doc.fail(Document::join(at, "fruits"), "needs 1 to 3 fruits");
    for (std::size_t f = 0; f < fruits.size(); ++f) {
      const std::string fat = Document::index(Document::join(at, "fruits"), f);
      // Checked before get, which would otherwise throw the JSON library's own type error, without
      // the name of the field.
      if (!fruits[f].is_string()) doc.fail(fat, "must be a difficulty name");
      // The order is kept and a difficulty may repeat: "Easy", "Easy", "Hard" gives a level of
      // three fruits.
      level.level.push_back(Named<LevelDifficulty>(doc, fat, fruits[f].get<std::string>(), kDifficulties));
    }
    c.levels.levels.push_back(level);
  }
}

}  // namespace

// A refusal in any loader throws out of here, so the caller gets complete content or none.
GameplayContent GameplayContent::Load(const std::filesystem::path& contentDir) {
  GameplayContent c;
  c.layout = SceneLayout::Load(contentDir);
  LoadFruits(contentDir, c);
  LoadColours(contentDir, c);
  LoadObstacles(contentDir, c);
  LoadLevels(contentDir, c);
  return c;
}

}  // namespace Tarnwick::Scenes
