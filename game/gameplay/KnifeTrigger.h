// What a touch of the knife's edge means: a peel piece flies off and is
// counted, an obstacle ends the run.
#pragma once

#include "engine/inject/View.h"

namespace eng {
class AudioClip;
class SceneObject;
class Transform;
}  // namespace eng

namespace Tarnwick::Views {

class UIController;
class AudioController;

class KnifeTrigger : public eng::inject::View {
 public:
  float _forceMagnitude = 10.0f;
  float _deviation = 2.0f;
  eng::Transform* peeledPieces = nullptr;  // parent of cut pieces
  eng::SceneObject* deathEffect = nullptr;
  UIController* uiController = nullptr;
  const eng::AudioClip* cutSound = nullptr;
  const eng::AudioClip* killSound = nullptr;
  AudioController* audioController = nullptr;

  void onTriggerEnter(eng::Collider& other) override;

 private:
  void Cut(eng::SceneObject& piece);
  void Kill();
};

}  // namespace Tarnwick::Views
