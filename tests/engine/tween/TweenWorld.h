// Test helpers for tweens: a runtime with one empty scene to step frame by frame, and a capture
// of what the log says meanwhile.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace tweentest {

struct TweenWorld {
  eng::Runtime runtime;

  TweenWorld() {
    runtime.registerScene(0, "tween test", [](eng::Scene&) {});
    runtime.loadScene(0);
  }
  eng::Scene& scene() { return *runtime.activeScene(); }
  eng::SceneObject& object(const char* name, glm::vec3 at = glm::vec3(0.0f), eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = scene().createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
  }
  void step(float seconds) { runtime.step(seconds); }
};

// Lines logged at warning level or above while alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    sink_->set_pattern("%v");
    sink_->set_level(spdlog::level::warn);
    eng::log::logger().sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = eng::log::logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  bool saw(const std::string& part) const {
    const auto all = lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace tweentest
