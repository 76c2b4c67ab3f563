// A timeline of steps: tweens and nested sequences placed one after another (append), alongside
// the last placed one (join) or at a given time (insert), with pauses and callbacks between them.
// A frame's time flows across step boundaries, so steps shorter than a frame all run, in order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace eng {

class Sequence final : public TweenBase {
 public:
  explicit Sequence(TweenTarget target) : TweenBase(std::move(target)) {}

  // Steps are taken from the manager that made them: they must be of this sequence's manager,
  // not yet started, and not already in a sequence. A sequence takes no new steps once it has
  // started or been placed in another; refusals are logged and leave everything as it was.
  void append(TweenBase& step);
  void join(TweenBase& step);
  void insert(float atSeconds, TweenBase& step);
  void appendInterval(float seconds);
  void appendCallback(std::function<void()> callback);
  void insertCallback(float atSeconds, std::function<void()> callback);

  double duration() const override { return duration_; }
  std::size_t stepCount() const { return steps_.size(); }
  void dropIfGone(const SceneObject* destroyed) override;

 private:
  struct Step {
    double at;
    std::unique_ptr<TweenBase> node;  // null for a callback
    std::function<void()> callback;
    bool fired = false;

    bool done() const { return node ? !node->isRunning() : fired; }
    double end() const { return node ? at + node->length() : at; }
  };

  bool accepting(const char* what) const;
  bool place(double at, TweenBase& step, const char* what);
  void placeStep(Step step);
  bool seek(double localSeconds) override;
  void onKilled() override;

  std::vector<Step> steps_;  // by start time; equal times keep the order they were added in
  double duration_ = 0.0;
  double lastStart_ = 0.0;  // where join puts its step
  double position_ = 0.0;
  bool locked_ = false;
};

}  // namespace eng
