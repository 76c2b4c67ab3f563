#include "app/desktop/DesktopServices.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"

namespace app {

namespace {

// The name the desktop shows beside each reminder.
constexpr const char* kApplicationName = "Tarnwick";

std::unique_ptr<sdk::NetworkProbe> NetworkProbeFor(const std::string& network) {
  if (network == "online") return std::make_unique<sdk::FixedNetworkProbe>(true);
  if (network == "offline") return std::make_unique<sdk::FixedNetworkProbe>(false);
  return std::make_unique<sdk::SystemNetworkProbe>();
}

}  // namespace

DesktopServices::DesktopServices(const std::string& network)
    : network_(NetworkProbeFor(network)), notifier_(kApplicationName) {}

void DesktopServices::provide(eng::Runtime& runtime) {
  runtime.provide<eng::UrlOpener>(&opener_);
  runtime.provide<sdk::NetworkProbe>(network_.get());
  const auto* store = runtime.service<eng::PreferenceStore>();
  const std::filesystem::path folder =
      store && !store->inMemory() ? store->filePath().parent_path() : std::filesystem::path{};
  const eng::WallClock* clock = runtime.service<eng::WallClock>();
  if (!clock) return;  // the boot always has one; without it the game makes its own silent schedule
  reminders_.emplace(folder, notifier_, *clock);
  runtime.provide<sdk::LocalNotifications>(&*reminders_);
}

void DesktopServices::whilePaused() {
  if (!reminders_) return;
  // The game's frames tell the schedule it is in the foreground again once they run.
  reminders_->setInBackground(true);
  reminders_->deliverDue();
}

}  // namespace app
