#include "game/services/ServiceBackends.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WallClock.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/services/ServicePump.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/http/SystemHttpClient.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/RemotePush.h"
#include "sdk/rate/NetworkProbe.h"
#include "sdk/rate/RatePrompt.h"
#include "sdk/remote_config/RemoteConfig.h"

namespace Tarnwick::Services {
namespace {

template <typename T>
std::shared_ptr<T> Borrowed(T* provided) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), provided);
}

std::shared_ptr<sdk::HttpClient> HttpFor(const std::string& address) {
  if (address.empty()) return std::make_shared<sdk::NullHttpClient>();
  return sdk::makeSystemHttpClient();
}

}  // namespace

std::filesystem::path DataFolderOf(const GameRoot* root) {
  const auto* store = root ? root->runtime().service<eng::PreferenceStore>() : nullptr;
  if (!store || store->inMemory()) return {};
  return store->filePath().parent_path();
}

std::shared_ptr<sdk::RemoteConfig> RemoteConfigBackend(const GameRoot* root) {
  if (root)
    if (auto* provided = root->runtime().service<sdk::RemoteConfig>()) return Borrowed(provided);
  const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
  sdk::RemoteConfigOptions options;
  if (settings) options.address = settings->remoteConfigUrl;
  options.folder = DataFolderOf(root);
  const eng::WallClock* clock = root ? root->runtime().service<eng::WallClock>() : nullptr;
  return std::make_shared<sdk::RemoteConfig>(options, HttpFor(options.address), clock);
}

std::shared_ptr<sdk::Analytics> AnalyticsBackend(const GameRoot* root) {
  if (root)
    if (auto* provided = root->runtime().service<sdk::Analytics>()) return Borrowed(provided);
  const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
  sdk::AnalyticsOptions options;
  if (settings) options.address = settings->analyticsUrl;
  options.folder = DataFolderOf(root);
  return std::make_shared<sdk::Analytics>(options, HttpFor(options.address));
}

std::shared_ptr<sdk::LocalNotifications> LocalNotificationsBackend(const GameRoot* root) {
  if (root)
    if (auto* provided = root->runtime().service<sdk::LocalNotifications>()) return Borrowed(provided);
  struct Owned {
    sdk::NullNotifier nullNotifier;
    eng::SystemWallClock systemClock;
    std::unique_ptr<sdk::LocalNotifications> layer;
  };
  auto owned = std::make_shared<Owned>();
  const eng::WallClock* clock = root ? root->runtime().service<eng::WallClock>() : nullptr;
  sdk::Notifier* notifier = root ? root->runtime().service<sdk::Notifier>() : nullptr;
  owned->layer = std::make_unique<sdk::LocalNotifications>(
      DataFolderOf(root), notifier ? *notifier : owned->nullNotifier, clock ? *clock : owned->systemClock);
  return std::shared_ptr<sdk::LocalNotifications>(owned, owned->layer.get());
}

std::shared_ptr<sdk::RemotePush> RemotePushBackend(const GameRoot* root) {
  if (root)
    if (auto* provided = root->runtime().service<sdk::RemotePush>()) return Borrowed(provided);
  return std::make_shared<sdk::RemotePush>();
}

std::shared_ptr<sdk::RatePrompt> RatePromptBackend(GameRoot* root) {
  if (root)
    if (auto* provided = root->runtime().service<sdk::RatePrompt>()) return Borrowed(provided);
  auto make = [root] {
    struct Owned {
      eng::SystemWallClock systemClock;
      eng::SystemUrlOpener systemBrowser;
      sdk::FixedNetworkProbe offline{false};
      std::unique_ptr<sdk::RatePrompt> prompt;
    };
    auto owned = std::make_shared<Owned>();
    const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
    const eng::WallClock* clock = root ? root->runtime().service<eng::WallClock>() : nullptr;
    eng::UrlOpener* opener = root ? root->runtime().service<eng::UrlOpener>() : nullptr;
    const sdk::NetworkProbe* network = root ? root->runtime().service<sdk::NetworkProbe>() : nullptr;
    owned->prompt =
        std::make_unique<sdk::RatePrompt>(DataFolderOf(root), settings ? settings->applicationVersion : std::string(),
                                          clock ? *clock : owned->systemClock, opener ? *opener : owned->systemBrowser,
                                          network ? *network : owned->offline);
    return std::shared_ptr<sdk::RatePrompt>(owned, owned->prompt.get());
  };
  if (ServicePump* pump = ServicePump::On(root)) return pump->Shared<sdk::RatePrompt>(make);
  return make();
}

}  // namespace Tarnwick::Services
