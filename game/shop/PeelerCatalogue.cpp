#include "game/shop/PeelerCatalogue.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/content/ContentFile.h"

namespace Tarnwick {

namespace {

using eng::content::Document;

constexpr int kLargestThreshold = 1000000000;

UnlockCondition ParseCondition(const Document& doc, const std::string& at, const std::string& text) {
  static const std::pair<const char*, UnlockCondition> kNames[] = {
      {"Fruit", UnlockCondition::Fruit},   {"Ad", UnlockCondition::Ad},     {"Level", UnlockCondition::Level},
      {"Revive", UnlockCondition::Revive}, {"Days", UnlockCondition::Days}, {"Coin", UnlockCondition::Coin}};
  for (const auto& [name, value] : kNames)
    if (text == name) return value;
  doc.fail(at, "'" + text + "' is not one of Fruit, Ad, Level, Revive, Days, Coin");
}

// A new player is on level number 1 with one day of play and nothing else counted.
bool OwnedFromTheFirstCheck(const PeelerSkin& s) {
  switch (s.condition) {
    case UnlockCondition::Level:
    case UnlockCondition::Days:
      return s.requiredValue <= 1;
    case UnlockCondition::Fruit:
    case UnlockCondition::Revive:
      return s.requiredValue <= 0;
    default:
      return false;
  }
}

PeelerSkin ReadSkin(const Document& doc, const nlohmann::json& entry, const std::string& at, int fruitKinds) {
  PeelerSkin s;
  s.peelerName = doc.string(entry, at, "name");
  if (s.peelerName.empty()) doc.fail(Document::join(at, "name"), "must not be empty");
  s.marketOrder = doc.integer(entry, at, "marketOrder");
  s.condition = ParseCondition(doc, Document::join(at, "condition"), doc.string(entry, at, "condition"));
  // Nothing to buy for nothing, and no video button that needs no video.
  const bool countsUp = s.condition == UnlockCondition::Coin || s.condition == UnlockCondition::Ad;
  s.requiredValue = doc.integer(entry, at, "requiredValue", countsUp ? 1 : 0, kLargestThreshold);
  if (s.condition == UnlockCondition::Fruit) {
    if (fruitKinds < 1) doc.fail(Document::join(at, "fruit"), "the game has no fruit kinds to count");
    s.fruitIDIfFruit = doc.integer(entry, at, "fruit", 0, fruitKinds - 1);
  } else if (entry.contains("fruit")) {
    doc.fail(Document::join(at, "fruit"), "only a Fruit skin names a fruit");
  }
  s.sprite = doc.string(entry, at, "sprite");
  if (s.sprite.empty()) doc.fail(Document::join(at, "sprite"), "must not be empty");
  return s;
}

void CheckCatalogue(const Document& doc, const PeelerCatalogue& c) {
  if (!OwnedFromTheFirstCheck(c.skins.front()))
    doc.fail("peelers[0].condition",
             "skin 0 is every new player's knife: it must unlock at the first shop opening (for example Level 1)");
  for (std::size_t i = 1; i < c.skins.size(); ++i) {
    if (c.skins[i].marketOrder <= c.skins[i - 1].marketOrder)
      doc.fail(Document::join(Document::index("peelers", i), "marketOrder"),
               "must be greater than the one before: the list is in shop order");
    for (std::size_t j = 0; j < i; ++j)
      if (c.looks[i] == c.looks[j])
        doc.fail(Document::join(Document::index("peelers", i), "look"),
                 "is the same as the look of peelers[" + std::to_string(j) + "]");
  }
}

}  // namespace

PeelerCatalogue LoadPeelerCatalogue(const std::filesystem::path& dir, int fruitKinds) {
  const auto doc = Document::load(dir / "peelers.json");
  const auto& list = doc.array(doc.root(), "", "peelers");
  if (list.empty()) doc.fail("peelers", "needs at least one skin (skin 0 is the starting knife)");
  PeelerCatalogue catalogue;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = Document::index("peelers", i);
    catalogue.skins.push_back(ReadSkin(doc, list[i], at, fruitKinds));
    catalogue.looks.push_back(ReadSkinLook(doc, doc.object(list[i], at, "look"), Document::join(at, "look")));
  }
  CheckCatalogue(doc, catalogue);
  return catalogue;
}

}  // namespace Tarnwick
