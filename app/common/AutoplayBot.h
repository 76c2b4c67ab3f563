// A careful player for headless runs: it holds the finger down while no part
// of the current obstacle can reach the knife before the knife could rise,
// claims rewards plainly, restarts after a death, closes interstitials as soon as it may and watches
// rewarded videos to the end.
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Runtime;
}

namespace app {

struct LevelPassed {
  int number = 0;  // the level just passed, counted from 1
  int fruits = 0;
  int attempts = 0;          // layouts of this level, the first included
  int coins = 0;             // balance after the claim
  std::uint64_t frames = 0;  // frames spent on this level
};

class AutoplayBot {
 public:
  explicit AutoplayBot(eng::Runtime& runtime) : runtime_(runtime) {}

  // Sets the finger for the coming frame and presses the buttons a player would.
  void beforeFrame();
  // Looks at the frame just run; true when a level was passed in it (see lastPassed()).
  bool afterFrame();

  const LevelPassed& lastPassed() const { return passed_; }
  int attemptsOnCurrentLevel() const { return attempts_; }
  static std::string Describe(const LevelPassed& passed);
  // Whether a part of the current obstacle could reach the knife before it could rise: what the bot
  // lifts the finger for (the web page's test reads it too, to play by touch as carefully).
  bool ObstacleNearKnife() const;
  bool AnswerAd();

 private:
  eng::Runtime& runtime_;
  bool started_ = false;
  int knownLevel_ = -1;
  int knownGameCount_ = -1;
  int attempts_ = 0;
  int fruits_ = 0;
  std::uint64_t levelStartFrame_ = 0;
  bool claimPressed_ = false;
  double claimSeenAt_ = -1.0;
  double overSeenAt_ = -1.0;
  double rateSeenAt_ = -1.0;
  LevelPassed passed_;
};

}  // namespace app
