// The player's local date and time, behind an interface so tests and deterministic runs can pin it.
// Cooldowns and "days since first launch" are measured in the player's own wall time, not in UTC.
#pragma once

namespace eng {

class WallClock {
 public:
  virtual ~WallClock() = default;

  // Seconds (with fraction) from 1970-01-01 00:00 to the current local date and time, with the local
  // wall time read as if it were UTC. At 12:00 local time in UTC+2 this is 2 hours more than the UTC
  // epoch count; crossing a daylight-saving change makes it jump like the wall clock does.
  virtual double localSecondsSinceEpoch() const = 0;
};

// The device clock and time zone (re-read on every call, so a changed zone takes effect at once).
class SystemWallClock final : public WallClock {
 public:
  double localSecondsSinceEpoch() const override;
};

// A clock that only moves when told to.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(double localSeconds = 0.0) : seconds_(localSeconds) {}

  double localSecondsSinceEpoch() const override { return seconds_; }
  void set(double localSeconds) { seconds_ = localSeconds; }
  void advance(double seconds) { seconds_ += seconds; }

 private:
  double seconds_;
};

}  // namespace eng
