#include "game/services/local_push/ApplicationPauseListener.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/loc/Localization.h"
#include "game/persistence/GameUtils.h"
#include "game/services/local_push/ILocalPushService.h"
#include "game/services/local_push/PushConstants.h"

namespace Tarnwick::Services::LocalPush {
namespace {

constexpr double kHour = 3600.0;

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

void ApplicationPauseListener::injectProperties(eng::inject::InjectionBinder& binder) {
  LocalPushService = binder.get<ILocalPushService>();
}

void ApplicationPauseListener::UpdateNotifications(bool pauseStatus) {
  if (!LocalPushService) return;
  if (pauseStatus) {
    ScheduleNotifications();
    return;
  }
  LocalPushService->CancelNotification(PushConstants::THREE_HOURS);
  LocalPushService->CancelNotification(PushConstants::ONE_DAY);
}

void ApplicationPauseListener::ScheduleNotifications() {
  double age = 0.0;
  if (!LocalPushService || !HoursSinceRegister(age)) return;
  const double now = GameUtils::GetCurrentTime();
  if (age < 3.0)
    LocalPushService->ScheduleLocalNotification(now + 3.0 * kHour, Phrase("PushThreeHoursTitle"),
                                                Phrase("PushThreeHoursMessage"), PushConstants::THREE_HOURS);
  if (age < 24.0)
    LocalPushService->ScheduleLocalNotification(now + 24.0 * kHour, Phrase("PushOneDayTitle"),
                                                Phrase("PushOneDayMessage"), PushConstants::ONE_DAY);
}

void ApplicationPauseListener::LogPushMessages() {
  for (const char* key : {"PushThreeHoursTitle", "PushThreeHoursMessage", "PushOneDayTitle", "PushOneDayMessage"})
    eng::log::info("{}", Phrase(key));
}

void ApplicationPauseListener::LogRegisterTime() {
  double age = 0.0;
  if (!HoursSinceRegister(age)) return;
  eng::log::info("{}", age);
  if (age < 3.0) eng::log::info("Schedule 3 Hours Notification");
  if (age < 24.0) eng::log::info("Schedule 24 Hours Notification");
}

bool ApplicationPauseListener::HoursSinceRegister(double& hours) const {
  const auto registered = GameUtils::ParseRegisterDate(GameUtils::GetRegisterDate());
  if (!registered) {
    eng::log::warn("reminders: the register date cannot be read; no reminder is scheduled");
    return false;
  }
  hours = (GameUtils::GetCurrentTime() - *registered) / kHour;
  return true;
}

std::string ApplicationPauseListener::Phrase(const std::string& key) const {
  const auto* phrases = runtime().service<eng::loc::Localization>();
  if (!phrases) {
    eng::log::warn("reminders: no phrases; the reminder shows its phrase key {}", key);
    return key;
  }
  return Trim(phrases->translate(key));
}

}  // namespace Tarnwick::Services::LocalPush
