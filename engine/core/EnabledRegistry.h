// The behaviours of one kind that are switched on in a scene, in the order they were switched on. A
// behaviour adds itself in onEnable and takes itself out in onDisable (scene().system<...>()), so those
// who need them all find them without a search of the tree.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng {

template <typename T>
class EnabledRegistry final : public SceneSystem {
 public:
  void add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void remove(T& item) { items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace eng
