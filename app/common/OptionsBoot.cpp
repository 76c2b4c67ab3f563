#include "app/common/OptionsBoot.h"

#include <cstdlib>

#include "game/services/ads/TestAdNetwork.h"

namespace app {

GameBootDef GameBootDefFromOptions(const Options& options) {
  GameBootDef def = DefaultGameBootDef();
  def.contentFolder = options.contentDir;
  def.seed = options.seed;
  def.dataFolder = options.dataDir;
  if (options.autoplay && !def.dataFolder) {
    char pattern[] = "/tmp/tarnwick-autoplay-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) def.dataFolder = made;
  }
  return def;
}

std::unique_ptr<Tarnwick::Services::AdNetwork> AdNetworkFromOptions(const Options& options) {
  if (!options.testAds) return nullptr;
  return std::make_unique<Tarnwick::Services::TestAdNetwork>(options.testAdSeconds);
}

}  // namespace app
