// For a panel that covers the whole screen: while its object is shown the scene's camera rests, so the
// scene behind it is not drawn for nothing (the shop's backdrop leaves almost nothing of it to see).
// The camera is woken again when the panel hides.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

namespace Tarnwick::Views {

class SceneCover : public eng::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Ref<eng::Camera> resting_;
};

}  // namespace Tarnwick::Views
