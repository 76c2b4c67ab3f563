/*
 * Turns the parsed command line into a boot definition and, apart from it, the test ad network
 * when one is asked for. Both functions look at --test-ads as well as --ads, because with
 * --test-ads alone `ads` still holds its default "house".
 */
#include "app/common/OptionsBoot.h"

#include "app/common/BotDataFolder.h"
#include "engine/core/Log.h"
#include "game/scene/HouseAdStock.h"
#include "game/services/ads/TestAdNetwork.h"

namespace app {

std::optional<GameBootDef> GameBootDefFromOptions(const Options& options) {
  GameBootDef def = DefaultGameBootDef();
  def.contentFolder = options.contentDir;
  def.seed = options.seed.value_or(kHeadlessSeed);
  def.dataFolder = options.dataDir;
  if (!options.testAds && options.ads == "house")
    def.makeAdNetwork = [](const Tarnwick::Scenes::GameContent& content, std::uint64_t seed) {
      return std::unique_ptr<Tarnwick::Services::AdNetwork>(Tarnwick::Scenes::MakeHouseAdNetwork(content, seed));
    };
  if (options.autoplay && !def.dataFolder) {
    std::string error;
    std::unique_ptr<BotDataFolder> folder = BotDataFolder::create(BotDataFolder::temporaryRoot(), error);
    if (!folder) {
      eng::log::error("cannot start: {}", error);
      return std::nullopt;
    }
    // The path is stored before the move below empties `folder`; the definition then holds the
    // folder object as well as its path.
    def.dataFolder = folder->path();
    def.temporaryDataFolder = std::move(folder);
  }
  return def;
}

std::unique_ptr<Tarnwick::Services::AdNetwork> AdNetworkFromOptions(const Options& options) {
  if (!options.testAds && options.ads != "test") return nullptr;
  return std::make_unique<Tarnwick::Services::TestAdNetwork>(options.testAdSeconds);
}

}  // namespace app
