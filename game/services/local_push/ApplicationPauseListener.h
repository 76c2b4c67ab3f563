// Brings a new player back: when the game goes to the background during its first day it schedules a
// reminder three hours and one a day later (as the install's age allows); when it comes back it
// cancels both, so a reminder only fires if the player stays away.
#pragma once

#include <memory>
#include <string>

#include "engine/inject/View.h"

namespace Tarnwick::Services::LocalPush {

class ILocalPushService;

class ApplicationPauseListener : public eng::inject::View {
 public:
  // Injected.
  std::shared_ptr<ILocalPushService> LocalPushService;
  void injectProperties(eng::inject::InjectionBinder& binder) override;

  void onApplicationPause(bool pauseStatus) override { UpdateNotifications(pauseStatus); }

  void UpdateNotifications(bool pauseStatus);
  void ScheduleNotifications();
  // Diagnostics for scene controls: the four reminder phrases, and the install's age with what a pause
  // now would schedule.
  void LogPushMessages();
  void LogRegisterTime();

 private:
  // Hours since the register date; nullopt (logged) when it cannot be read.
  bool HoursSinceRegister(double& hours) const;
  std::string Phrase(const std::string& key) const;
};

}  // namespace Tarnwick::Services::LocalPush
