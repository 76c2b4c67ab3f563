#include "game/services/firebase/FirebaseService.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tarnwick::Services::Firebase {

void FirebaseService::Init() {
  // Nothing to check or repair without an SDK: the status is "available" straight away.
  _dependencyStatus = 0;
  _isAnalitcsInitalized = true;
  eng::log::info("analytics: no analytics back end in this build; events are written to the log");
}

void FirebaseService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!_isAnalitcsInitalized) return;  // not ready: the event is lost
  if (parameters.empty()) {
    eng::log::info("analytics event {}", name);
    return;
  }
  std::string list;
  for (const auto& p : parameters) list += fmt::format("{}{}={}", list.empty() ? "" : ", ", p.name, p.value);
  eng::log::info("analytics event {} ({})", name, list);
}

}  // namespace Tarnwick::Services::Firebase
