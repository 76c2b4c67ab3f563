/*
 * Reads scene.json into a SceneLayout, one loader per group of sections, and refuses values that
 * would leave the game stuck or waiting. Each section is first checked for field names it does not
 * know, so a new field has to be added to that list as well as read. Lengths, times and sizes are
 * checked as they are read; the knife's place over the spit is checked once its whole section is
 * in. Rules that involve the fruits are left to the code that loads them.
 */
#include "game/scene/SceneLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentFile.h"
#include "game/scene/ContentReaders.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick::Scenes {

namespace {

using eng::content::Document;
using nlohmann::json;

// Both ends are accepted, so a `low` of 0 lets 0 through. `what` is the whole message of the
// refusal and has to state the same limits as the numbers.
float InRange(const Document& doc, const json& object, const std::string& at, const std::string& name, float low,
              float high, const char* what) {
  const float v = doc.number(object, at, name);
  if (v < low || v > high) doc.fail(Document::join(at, name), what);
  return v;
}

glm::vec3 Size(const Document& doc, const json& object, const std::string& at, const std::string& name) {
  const glm::vec3 v = ReadVec3(doc, object, at, name);
  // Asks whether all three are above 0 and negates the answer, so a value that is not a number is
  // refused too.
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f))
    doc.fail(Document::join(at, name), "every size must be greater than 0");
  return v;
}

// A prop's colour, place and size; its turn may be left out.
PropLook Prop(const Document& doc, const json& parent, const std::string& parentAt, const std::string& name) {
  const auto& object = doc.object(parent, parentAt, name);
  const std::string at = Document::join(parentAt, name);
  RefuseUnknown(doc, object, at, {"colour", "position", "scale", "rotation"});
  PropLook p;
  p.colour = ReadColour(doc, doc.member(object, at, "colour"), Document::join(at, "colour"));
  p.position = ReadVec3(doc, object, at, "position");
  p.scale = Size(doc, object, at, "scale");
  if (object.contains("rotation")) p.rotation = ReadVec3(doc, object, at, "rotation");
  return p;
}

// A time in seconds, above 0 and at most `most`: one of hours is a typo, and the game waits for all of it.
float Seconds(const Document& doc, const json& object, const std::string& at, const std::string& name, int most) {
  const float v = Positive(doc, object, at, name);
  // Positive has already refused 0 and less; only the upper end is left to check, and `most`
  // itself still passes.
  if (v > static_cast<float>(most))
    doc.fail(Document::join(at, name), "must be at most " + std::to_string(most) + " (seconds)");
  return v;
}

// The fruits turn on the line x = 0 and every peel piece passes the top of it: a knife box, normal or the
// frenzy's wider one, that does not straddle that line cuts nothing and the level never ends.
void CheckKnifeOverSpit(const Document& doc, const SceneLayout& l) {
  // The box's middle across the spit: the lowered knife's place plus the box's offset, which may
  // cancel out, so 0.4 and -0.4 pass.
  const float x = l.knifeDown.x + l.knifeTriggerCenter.x;
  // The narrower of the two boxes decides. A knife box 0.6 wide beside the frenzy's 1.0 gives a
  // half of 0.3: an x of 0.25 passes, 0.3 is refused.
  const float half = std::min(l.knifeTriggerSize.x, kFrenzyTriggerSize.x) * 0.5f;
  if (std::abs(x) < half) return;
  // Names the field that adds more to the offset, the box's centre on a tie: with downPosition at
  // x 0.1 and triggerCenter at x 0.4, triggerCenter is named.
  const bool boxOff = std::abs(l.knifeTriggerCenter.x) >= std::abs(l.knifeDown.x);
  doc.fail(boxOff ? "knife.triggerCenter" : "knife.downPosition",
           "puts the knife's box at x = " + std::to_string(x) +
               ", beside the fruits; with downPosition its x must lie " + "within " + std::to_string(half) + " of 0");
}

void LoadLevel(const Document& doc, const json& level, SceneLayout& l) {
  RefuseUnknown(doc, level, "level", {"fruitDistance", "infiniteLevelRange", "blendTime", "peelCount"});
  l.fruitDistance = Positive(doc, level, "level", "fruitDistance");
  l.infiniteLevelRange = doc.integer(level, "level", "infiniteLevelRange", 1, 1000);
  l.blendTime = Seconds(doc, level, "level", "blendTime", 60);
  // The fruits' file states this count again, and LoadFruits refuses the content when the two
  // differ.
  l.peelCount = doc.integer(level, "level", "peelCount", 1, 1000);
}

void LoadKnife(const Document& doc, const json& knife, SceneLayout& l) {
  RefuseUnknown(doc, knife, "knife",
                {"downPosition", "triggerSize", "triggerCenter", "animationTime", "forceMagnitude", "deviation",
                 "pieceMass", "blade", "edge", "handle"});
  l.knifeDown = ReadVec3(doc, knife, "knife", "downPosition");
  // A box wider than the scene is no knife, and one of billions of metres overflows the physics
  // broadphase, which then reports no touch at all.
  l.knifeTriggerSize = Size(doc, knife, "knife", "triggerSize");
  // Only the largest side needs testing, as the limit is the same for all three.
  if (std::max({l.knifeTriggerSize.x, l.knifeTriggerSize.y, l.knifeTriggerSize.z}) > 10.0f)
    doc.fail("knife.triggerSize", "every size must be at most 10");
  l.knifeTriggerCenter = ReadVec3(doc, knife, "knife", "triggerCenter");
  l.knifeAnimationTime = Seconds(doc, knife, "knife", "animationTime", 5);
  l.forceMagnitude = Positive(doc, knife, "knife", "forceMagnitude");
  l.deviation = doc.number(knife, "knife", "deviation");
  // forceMagnitude has to be read before this, being the upper limit. With a force of 3,
  // deviations from 0 to 3 pass, both ends included.
  if (l.deviation < 0.0f || l.deviation > l.forceMagnitude)
    doc.fail("knife.deviation", "must be from 0 to forceMagnitude");
  l.pieceMass = Positive(doc, knife, "knife", "pieceMass");
  l.blade = Prop(doc, knife, "knife", "blade");
  l.edge = Prop(doc, knife, "knife", "edge");
  l.handle = Prop(doc, knife, "knife", "handle");
  // Stands after the position, the box's size and its centre, since it needs all three.
  CheckKnifeOverSpit(doc, l);
}

void LoadAimMark(const Document& doc, const json& aim, SceneLayout& l) {
  RefuseUnknown(doc, aim, "aimMark", {"position", "spriteSize"});
  l.aimMark = ReadVec3(doc, aim, "aimMark", "position");
  // A single number, because the mark is square: the knife rig uses it for both the width and the
  // height.
  l.aimMarkSize = Positive(doc, aim, "aimMark", "spriteSize");
}

// Takes the root and not one section, because the glass, spit, table and floor lie side by side at
// the top of the file.
void LoadGlassAndTable(const Document& doc, const json& r, SceneLayout& l) {
  const auto& glass = doc.object(r, "", "glass");
  RefuseUnknown(doc, glass, "glass", {"position", "innerSize", "wallThickness"});
  l.glass = ReadVec3(doc, glass, "glass", "position");
  l.glassInner = Size(doc, glass, "glass", "innerSize");
  l.glassWallThickness = Positive(doc, glass, "glass", "wallThickness");
  l.spit = Prop(doc, r, "", "spit");
  const auto& table = doc.object(r, "", "table");
  // The table is not read as a prop: its height is not the designer's to give, as the glass rig
  // works it out from the glass.
  RefuseUnknown(doc, table, "table", {"colour", "size", "centreZ"});
  l.tableColour = ReadColour(doc, doc.member(table, "table", "colour"), "table.colour");
  l.tableSize = Size(doc, table, "table", "size");
  l.tableCentreZ = doc.number(table, "table", "centreZ");
  const auto& floor = doc.object(r, "", "floor");
  RefuseUnknown(doc, floor, "floor", {"size"});
  l.floorSize = Size(doc, floor, "floor", "size");
}

void LoadBlender(const Document& doc, const json& blender, SceneLayout& l) {
  RefuseUnknown(doc, blender, "blender", {"position", "base", "jarWall", "liquid", "shake"});
  l.blender = ReadVec3(doc, blender, "blender", "position");
  l.blenderBase = Prop(doc, blender, "blender", "base");
  l.jarWall = Prop(doc, blender, "blender", "jarWall");
  const auto& liquid = doc.object(blender, "blender", "liquid");
  // The liquid has a place and a size but no colour field here, so it cannot go through Prop,
  // which demands one.
  RefuseUnknown(doc, liquid, "blender.liquid", {"position", "scale"});
  l.liquidPosition = ReadVec3(doc, liquid, "blender.liquid", "position");
  l.liquidScale = Size(doc, liquid, "blender.liquid", "scale");
  const auto& shake = doc.object(blender, "blender", "shake");
  RefuseUnknown(doc, shake, "blender.shake", {"seconds", "degrees"});
  // The seconds may not be 0, while the degrees below may.
  l.blenderShakeSeconds = InRange(doc, shake, "blender.shake", "seconds", 0.02f, 10.0f, "must be from 0.02 to 10");
  l.blenderShakeDegrees = InRange(doc, shake, "blender.shake", "degrees", 0.0f, 45.0f, "must be from 0 to 45");
}

void LoadCamera(const Document& doc, const json& camera, SceneLayout& l) {
  RefuseUnknown(doc, camera, "camera",
                {"upPosition", "downPosition", "pitchDegrees", "moveSeconds", "speed", "maximumTranslationShake",
                 "backdrop", "framingAspect"});
  l.cameraUp = ReadVec3(doc, camera, "camera", "upPosition");
  l.cameraDown = ReadVec3(doc, camera, "camera", "downPosition");
  // The level starts once the camera is down: its move lasts moveSeconds / speed.
  l.cameraMoveSeconds = Seconds(doc, camera, "camera", "moveSeconds", 10);
  // The speed divides the move's time: 2 seconds at speed 0.5 last 4. The limits together allow at
  // most 10 / 0.1 = 100 seconds before the level starts.
  l.cameraSpeed =
      InRange(doc, camera, "camera", "speed", 0.1f, 10.0f, "must be from 0.1 to 10 (times the clip's pace)");
  l.cameraPitchDegrees = InRange(doc, camera, "camera", "pitchDegrees", -80.0f, 80.0f,
                                 "must be from -80 to 80 (degrees below the horizon)");
  l.maximumTranslationShake = ReadVec3(doc, camera, "camera", "maximumTranslationShake");
  l.cameraBackdrop = ReadColour(doc, doc.member(camera, "camera", "backdrop"), "camera.backdrop");
  l.framingAspect = InRange(doc, camera, "camera", "framingAspect", 0.2f, 5.0f,
                            "must be from 0.2 to 5 (the framed screen's width over its height)");
}

void LoadEffects(const Document& doc, const json& effects, SceneLayout& l) {
  RefuseUnknown(doc, effects, "effects", {"cutEffectSeconds", "sparkSpeed", "maxParticles", "coinBurstAt"});
  // Only has to be above 0; unlike the times read through Seconds, it has no upper limit.
  l.cutEffectSeconds = Positive(doc, effects, "effects", "cutEffectSeconds");
  l.sparkSpeed = Positive(doc, effects, "effects", "sparkSpeed");
  l.maxParticles = doc.integer(effects, "effects", "maxParticles", 1, 100000);
  l.coinBurstAt = ReadVec3(doc, effects, "effects", "coinBurstAt");
}

}  // namespace

// The sections are read into a local layout, so a refusal leaves the caller with none. Their order
// decides only which problem is reported first, as no loader here uses another's values.
SceneLayout SceneLayout::Load(const std::filesystem::path& dir) {
  const auto doc = Document::load(dir / "scene.json");
  const auto& r = doc.root();
  RefuseUnknown(doc, r, "",
                {"level", "knife", "aimMark", "glass", "spit", "table", "floor", "blender", "camera", "effects",
                 "obstacleColor"});
  SceneLayout l;
  LoadLevel(doc, doc.object(r, "", "level"), l);
  LoadKnife(doc, doc.object(r, "", "knife"), l);
  LoadAimMark(doc, doc.object(r, "", "aimMark"), l);
  LoadGlassAndTable(doc, r, l);
  LoadBlender(doc, doc.object(r, "", "blender"), l);
  LoadCamera(doc, doc.object(r, "", "camera"), l);
  LoadEffects(doc, doc.object(r, "", "effects"), l);
  // This colour belongs to no section, so it is read straight from the root.
  l.obstacleColor = ReadColour(doc, doc.member(r, "", "obstacleColor"), "obstacleColor");
  return l;
}

}  // namespace Tarnwick::Scenes
