/*
 * Turns the shop's catalogue into adverts, skins first and then cafés, and hands them with the ad
 * settings and a seed to a new ad network.
 */
#include "game/scene/HouseAdStock.h"

#include "game/scene/GameContent.h"

namespace Tarnwick::Scenes {

std::vector<Services::HouseCreative> HouseAdStock(const GameContent& content) {
  std::vector<Services::HouseCreative> stock;
  // The first skin and café 0 are every player's from the start: nothing to promote.
  for (std::size_t i = 1; i < content.peelers.size(); ++i) {
    const PeelerSkin& skin = content.peelers[i];
    stock.push_back({Services::HouseCreative::Kind::Skin, skin.peelerName, skin.sprite, 0});
  }
  // The starting café is skipped by its id, so unlike the first skin it may stand anywhere in the
  // list. The thumbnail fills two of the advert's fields.
  for (const CafeData& cafe : content.cafes.Cafes)
    if (cafe.CafeId != 0)
      stock.push_back({Services::HouseCreative::Kind::Cafe, cafe.Thumbnail, cafe.Thumbnail, cafe.BonusPercent});
  return stock;
}

std::unique_ptr<Services::HouseAdNetwork> MakeHouseAdNetwork(const GameContent& content, std::uint64_t seed) {
  return std::make_unique<Services::HouseAdNetwork>(content.settings.houseAds, HouseAdStock(content), seed);
}

}  // namespace Tarnwick::Scenes
