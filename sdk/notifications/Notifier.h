// The device's way of showing a notification to the player. The null one shows nothing and remembers
// what it was asked to show (tests, headless runs); the desktop one is DesktopNotifier (sdk_notify).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // False when the notification could not be shown (the implementation says why in the log).
  virtual bool show(const std::string& title, const std::string& message) = 0;
};

class NullNotifier final : public Notifier {
 public:
  bool show(const std::string& title, const std::string& message) override {
    shown.emplace_back(title, message);
    return true;
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

}  // namespace sdk
