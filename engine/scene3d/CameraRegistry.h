// The cameras of a scene that are switched on, so finding the main one needs no search of the tree
// while there is only one, as in every scene of ours.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng {

class Camera;

class CameraRegistry final : public SceneSystem {
 public:
  void add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
  }
  void remove(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
  }
  // In the order they were switched on.
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace eng
