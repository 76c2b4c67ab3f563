// The pieces cut in one run of cuts, shown as one "+N" over the fruit: each cut shows the next pop of the
// ring with the running count and hides the pop before it, so a frenzy reads as a number counting up
// rather than a cloud of "+1"s. A pause in the cutting starts the count again.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class SceneObject;
}

namespace Tarnwick::Behaviours {

class ScoreTally : public eng::Behaviour {
 public:
  float streakSeconds = 0.5f;  // of game time with no cut before the count starts again

  int count() const { return count_; }
  // A pop has just been shown for one more piece.
  void Count(eng::SceneObject& pop);
  void update() override;

 private:
  int count_ = 0;
  float idle_ = 0.0f;
  eng::SceneObject* showing_ = nullptr;
};

// On each pop of the ring: tells the tally when the pop is shown again.
class TallyPop : public eng::Behaviour {
 public:
  ScoreTally* tally = nullptr;
  void onEnable() override;
};

}  // namespace Tarnwick::Behaviours
