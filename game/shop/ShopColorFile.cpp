#include "game/shop/ShopColorFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/content/ContentFile.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick {

namespace {
constexpr std::pair<const char*, glm::vec4 ShopColorData::*> kColours[] = {
    {"BorderDefaultColor", &ShopColorData::BorderDefaultColor},
    {"BorderSelectedColor", &ShopColorData::BorderSelectedColor},
    {"BgUnlockedColor", &ShopColorData::BgUnlockedColor},
    {"BgLockedColor", &ShopColorData::BgLockedColor},
};
}  // namespace

ShopColorData LoadShopColors(const std::filesystem::path& dir) {
  using eng::content::Document;
  const auto doc = Document::load(dir / "shop.json");
  const auto& colours = doc.object(doc.root(), "", "tileColours");
  ShopColorData data;
  for (const auto& [name, field] : kColours)
    data.*field =
        Scenes::ReadColour(doc, doc.member(colours, "tileColours", name), Document::join("tileColours", name));
  for (const auto& [name, value] : colours.items()) {
    bool known = false;
    for (const auto& entry : kColours) known = known || name == entry.first;
    if (!known) doc.fail(Document::join("tileColours", name), "is not one of the shop's four tile colours");
  }
  return data;
}

}  // namespace Tarnwick
