#include "game/core/GameContext.h"

#include "engine/inject/CommandBinder.h"
#include "game/commands/StartAppCommand.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/MoPubService.h"
#include "game/services/TaskService.h"
#include "game/services/firebase/FirebaseService.h"
#include "game/services/local_push/LocalPushService.h"
#include "game/services/onesignal/OneSignalService.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/CafeItemUpdatedSignal.h"
#include "game/signals/RemoteConfigSuccessSignal.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"
#include "game/signals/ShopItemChangedSignal.h"
#include "game/signals/StartAppSignal.h"

namespace Tarnwick {

GameContext::GameContext(eng::inject::ContextView& view) : Context(&view) { start(); }

void GameContext::addCoreComponents() {
  Context::addCoreComponents();
  injectionBinder().unbind<eng::inject::ICommandBinder>();
  injectionBinder().bindShared<eng::inject::ICommandBinder, eng::inject::SignalCommandBinder>();
}

void GameContext::mapBindings() {
  Context::mapBindings();
  auto& binder = injectionBinder();
  // Also makes StartAppSignal a shared instance of the injection binder.
  commandBinder().bind<Signals::StartAppSignal, Commands::StartAppCommand>().once();
  binder.bindShared<Services::TaskService>();
  binder.bindShared<Services::Onesignal::IOneSignalService, Services::Onesignal::OneSignalService>();
  binder.bindShared<Services::Firebase::IFirebaseService, Services::Firebase::FirebaseService>();
  binder.bindShared<Services::LocalPush::ILocalPushService, Services::LocalPush::LocalPushService>();
  binder.bindShared<Signals::RemoteConfigSuccessSignal>();
  binder.bindShared<Signals::ShopItemChangedSignal>();
  binder.bindShared<Signals::SelectedShopItemUpdatedSignal>();
  binder.bindShared<Signals::CafeItemUpdatedSignal>();
  binder.bindShared<Signals::CafeItemChangedSignal>();
  // By class, not by IRemoteConfigHandler: consumers ask for the handler itself.
  binder.bindShared<Services::FirebaseRemoteConfigHandler>();
  binder.bindShared<Services::MoPubService>();
}

void GameContext::onStarted() { injectionBinder().get<Signals::StartAppSignal>()->dispatch(); }

}  // namespace Tarnwick
