// The phone's vibration motor, behind an interface: the front end plugs in a
// real device where there is one; otherwise each request is only logged.
#pragma once

namespace eng {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void lightImpact() = 0;
  virtual void mediumImpact() = 0;
  virtual void vibrate() = 0;  // the platform's default vibration
  virtual void vibrate(int milliseconds) = 0;
};

// For machines without a motor (and headless runs): says at information level what would have been felt.
class LoggingHaptics final : public Haptics {
 public:
  void lightImpact() override;
  void mediumImpact() override;
  void vibrate() override;
  void vibrate(int milliseconds) override;
};

}  // namespace eng
