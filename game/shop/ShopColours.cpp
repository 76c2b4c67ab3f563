#include "game/shop/ShopColours.h"

#include "engine/core/Log.h"
#include "game/game_flow/GameController.h"

namespace Tarnwick::Views::Shop {

const ShopColorData& TileColours() {
  if (GameController::Instance && GameController::Instance->shopColorData)
    return *GameController::Instance->shopColorData;
  static const ShopColorData plain;
  static bool warned = false;
  if (!warned) eng::log::warn("shop: no tile colours were given to the game controller; tiles stay white");
  warned = true;
  return plain;
}

}  // namespace Tarnwick::Views::Shop
