// Where the services find their back ends: the one the front end handed the runtime, else one made
// here from the build settings, kept in the data folder of the preference store (in memory when the
// store is), so a scene run without a front end still behaves as the shipped game does.
#pragma once

#include <filesystem>
#include <memory>

namespace sdk {
class Analytics;
class LocalNotifications;
class RatePrompt;
class RemoteConfig;
class RemotePush;
}  // namespace sdk

namespace Tarnwick {
class GameRoot;
}

namespace Tarnwick::Services {

// The folder the preference store writes to; empty when there is none or it lives in memory.
std::filesystem::path DataFolderOf(const GameRoot* root);

// A provided back end is shared without being owned: the front end keeps it beyond the scene.
std::shared_ptr<sdk::RemoteConfig> RemoteConfigBackend(const GameRoot* root);
std::shared_ptr<sdk::Analytics> AnalyticsBackend(const GameRoot* root);
// Made here, it shows reminders through the sdk::Notifier the front end handed the runtime, else
// nowhere (a null notifier): only a front end knows the desktop's notifier.
std::shared_ptr<sdk::LocalNotifications> LocalNotificationsBackend(const GameRoot* root);
std::shared_ptr<sdk::RemotePush> RemotePushBackend(const GameRoot* root);
// One per scene, shared by its set-up and the game controller: made here, it opens the store page through
// the runtime's eng::UrlOpener (else the system browser) and asks the runtime's sdk::NetworkProbe whether
// there is a network. Without a probe it counts as offline, so a run with no front end that knows the
// device's network (tests, headless runs) never asks for a rating.
std::shared_ptr<sdk::RatePrompt> RatePromptBackend(GameRoot* root);

}  // namespace Tarnwick::Services
