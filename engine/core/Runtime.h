// The running game as the front end sees it: the clock, the pointer, the
// random source, the scenes by build index, and the platform services the
// front end provides. One frame: input, physics, updates, routines,
// animation, late updates, (render), end-of-frame destruction and scene loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

class Runtime {
 public:
  Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }

  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  // Replaces the active scene at the end of the current frame (at once when no frame is running).
  void loadScene(int buildIndex);
  Scene* activeScene() const { return scene_.get(); }

  // One whole frame of `realDelta` seconds (headless front end).
  void step(float realDelta) {
    simulate(realDelta);
    finishFrame();
  }
  // The two halves of a frame, so a front end can draw between them.
  void simulate(float realDelta);
  void finishFrame();

  // The operating system paused or resumed the application.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // Requests the game makes of the device; the front end honours what it can.
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  static constexpr int kNeverSleep = -1;
  void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  int sleepTimeout() const { return sleepTimeout_; }

  // Platform services handed in by the front end (preference store, clock, haptics, ...), by type.
  template <typename T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = const_cast<void*>(static_cast<const void*>(service));
  }
  template <typename T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  void doLoad(int buildIndex);

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  Time time_;
  Input input_;
  Random random_;
  std::map<int, SceneEntry> registry_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  bool inFrame_ = false;
  bool paused_ = false;
  int targetFrameRate_ = -1;
  int sleepTimeout_ = 0;
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace eng
