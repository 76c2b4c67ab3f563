// The start-up command: device settings, the session record, the services' start and the remote
// configuration defaults; when the remote values are active it raises the success signal and starts
// analytics. Runs once, from the start-up signal, inside the composition root's wake step.
#pragma once

#include <memory>

#include "engine/inject/CommandBinder.h"
#include "game/services/IRemoteConfigHandler.h"

namespace Tarnwick {
namespace Services {
struct MoPubConfig;
class MoPubService;
class FirebaseRemoteConfigHandler;
namespace Firebase {
class IFirebaseService;
}
namespace Onesignal {
class IOneSignalService;
}
namespace LocalPush {
class ILocalPushService;
}
}  // namespace Services
namespace Signals {
class RemoteConfigSuccessSignal;
}
}  // namespace Tarnwick

namespace Tarnwick::Commands {

class StartAppCommand : public eng::inject::Command {
 public:
  static constexpr int kTargetFrameRate = 60;

  // Injected.
  std::shared_ptr<Services::Firebase::IFirebaseService> FirebaseService;
  std::shared_ptr<Services::MoPubService> MoPubService;
  std::shared_ptr<Services::Onesignal::IOneSignalService> OneSignalService;
  std::shared_ptr<Services::LocalPush::ILocalPushService> LocalPushService;
  std::shared_ptr<Services::FirebaseRemoteConfigHandler> FirebaseRemoteService;
  std::shared_ptr<Signals::RemoteConfigSuccessSignal> remoteConfigSuccessSignal;

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  // The framework's entry point.
  void execute() override { Execute(); }

  void Execute();
  void ConfigureApp();
  // The remote configuration handler's success callback. The callback holds this command, which is
  // what keeps it alive after ConfigureApp has returned.
  void OnSuccess();

  // The remote configuration keys with their defaults from the advertising configuration, in the order
  // the game controller documents them: 19 entries, each a whole number.
  static Services::RemoteDefaults BuildDefaults(const Services::MoPubConfig& config);
};

}  // namespace Tarnwick::Commands
