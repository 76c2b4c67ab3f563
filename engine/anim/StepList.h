// The behaviours a scene system steps each frame, safe to change while it walks them: what is
// added during a walk waits for the next one, what is removed is skipped at once.
#pragma once

#include <algorithm>
#include <vector>

namespace eng {

template <typename T>
class StepList {
 public:
  void add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void remove(T& item) {
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    if (walking_) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  template <typename F>
  void forEach(F&& f) {
    if (walking_) return;  // a step inside a step would see half-updated state
    walking_ = true;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (T* item = items_[i]) f(*item);
    walking_ = false;
    if (holes_) {
      items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
      holes_ = false;
    }
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace eng
