#include "game/shop/SkinLooks.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/ContentFile.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick {

namespace {

using eng::content::Document;

// A name from `names`, as the enumeration value at the same place.
template <typename E, std::size_t N>
E Named(const Document& doc, const nlohmann::json& object, const std::string& at, const char* field,
        const std::array<const char*, N>& names) {
  const std::string text = doc.string(object, at, field);
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<E>(i);
  std::string choices;
  for (const char* name : names) choices += std::string(choices.empty() ? "" : ", ") + name;
  doc.fail(Document::join(at, field), "'" + text + "' is not one of " + choices);
}

constexpr std::array<const char*, 6> kBladeShapes = {"straight", "tapered", "cleaver", "curved", "serrated", "flame"};
constexpr std::array<const char*, 5> kHandleShapes = {"bar", "round", "ringed", "leaves", "guarded"};
constexpr std::array<const char*, 7> kMaterials = {"matte", "plastic", "wood", "steel", "gold", "gem", "glow"};
constexpr std::array<const char*, 4> kAccentShapes = {"box", "cylinder", "sphere", "cone"};

glm::vec4 Colour(const Document& doc, const nlohmann::json& part, const std::string& at) {
  return Scenes::ReadColour(doc, doc.member(part, at, "colour"), Document::join(at, "colour"));
}

KnifeMaterial Material(const Document& doc, const nlohmann::json& part, const std::string& at) {
  return Named<KnifeMaterial>(doc, part, at, "material", kMaterials);
}

glm::vec3 Triple(const Document& doc, const nlohmann::json& part, const std::string& at, const char* name,
                 glm::vec3 fallback) {
  return part.contains(name) ? Scenes::ReadVec3(doc, part, at, name) : fallback;
}

KnifeAccent ReadAccent(const Document& doc, const nlohmann::json& entry, const std::string& at) {
  KnifeAccent a;
  a.shape = Named<AccentShape>(doc, entry, at, "shape", kAccentShapes);
  a.colour = Colour(doc, entry, at);
  a.material = Material(doc, entry, at);
  a.position = Scenes::ReadVec3(doc, entry, at, "position");
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(a.position[i]) <= kAccentReach[i]))
      doc.fail(Document::join(at, "position"), "is out of the knife's reach (at most 1.4, 0.5, 0.25 each way)");
  a.scale = Triple(doc, entry, at, "scale", a.scale);
  for (int i = 0; i < 3; ++i)
    if (!(a.scale[i] > 0.0f && a.scale[i] <= kLargestAccent))
      doc.fail(Document::join(at, "scale"), "every size must be greater than 0 and at most 0.6");
  a.rotation = Triple(doc, entry, at, "rotation", a.rotation);
  return a;
}

}  // namespace

SkinLook ReadSkinLook(const Document& doc, const nlohmann::json& look, const std::string& at) {
  SkinLook s;
  const std::string bladeAt = Document::join(at, "blade");
  const auto& blade = doc.object(look, at, "blade");
  s.blade = BladeLook{Named<BladeShape>(doc, blade, bladeAt, "shape", kBladeShapes), Colour(doc, blade, bladeAt),
                      Material(doc, blade, bladeAt)};
  const std::string edgeAt = Document::join(at, "edge");
  const auto& edge = doc.object(look, at, "edge");
  s.edge = EdgeLook{Colour(doc, edge, edgeAt), Material(doc, edge, edgeAt)};
  const std::string handleAt = Document::join(at, "handle");
  const auto& handle = doc.object(look, at, "handle");
  s.handle = HandleLook{Named<HandleShape>(doc, handle, handleAt, "shape", kHandleShapes),
                        Colour(doc, handle, handleAt), Material(doc, handle, handleAt)};
  if (!look.contains("accents")) return s;
  const auto& accents = doc.array(look, at, "accents");
  const std::string accentsAt = Document::join(at, "accents");
  if (accents.size() > kMostAccents) doc.fail(accentsAt, "has more than 12 accents");
  for (std::size_t i = 0; i < accents.size(); ++i)
    s.accents.push_back(ReadAccent(doc, accents[i], Document::index(accentsAt, i)));
  return s;
}

}  // namespace Tarnwick
