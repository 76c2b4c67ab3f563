#include "engine/core/Runtime.h"

#include "engine/core/Log.h"

namespace eng {

Runtime::~Runtime() {
  if (scene_) scene_->unload();
  scene_.reset();
}

void Runtime::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Runtime::loadScene(int buildIndex) {
  if (!registry_.count(buildIndex)) {
    log::error("no scene with build index {}", buildIndex);
    return;
  }
  if (inFrame_)
    pendingLoad_ = buildIndex;
  else
    doLoad(buildIndex);
}

void Runtime::doLoad(int buildIndex) {
  if (scene_) scene_->unload();
  scene_.reset();
  const SceneEntry& entry = registry_.at(buildIndex);
  log::info("loading scene '{}' (build index {})", entry.name, buildIndex);
  scene_ = std::make_unique<Scene>(*this, entry.name, buildIndex);
  // Every object of the scene exists before the first of them wakes.
  SceneBatch batch(*scene_);
  entry.builder(*scene_);
}

void Runtime::simulate(float realDelta) {
  inFrame_ = true;
  time_.beginFrame(realDelta);
  input_.beginFrame();
  if (!scene_) return;
  scene_->physicsPass(time_.deltaTime());
  scene_->updatePass();
  scene_->routinePass();
  scene_->animationPass();
  scene_->latePass();
}

void Runtime::finishFrame() {
  if (scene_) scene_->endOfFramePass();
  inFrame_ = false;
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    doLoad(index);
  }
}

void Runtime::setApplicationPaused(bool paused) {
  paused_ = paused;
  if (scene_) scene_->applicationPause(paused);
}

}  // namespace eng
