// One fruit on the spit: its kind, its peel and inner pieces, its spinner,
// and the obstacle that comes into play with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/inject/View.h"

namespace eng {
class Material;
class SceneObject;
}  // namespace eng

namespace Tarnwick::Views {

class Rotate;
class Obstacle;

class Fruit : public eng::inject::View {
 public:
  int id = 0;  // fruit kind + 1
  eng::SceneObject* peel = nullptr;
  eng::SceneObject* inside = nullptr;
  Rotate* rotate = nullptr;
  Obstacle* obstacle = nullptr;
  std::shared_ptr<eng::Material> obstacleMaterial;
  // How far the body reaches at even steps round the spit from its top, as a fraction of its round
  // radius: where the aim mark meets the flesh of an oval or lobed fruit.
  static constexpr int kSectionSamples = 72;
  std::vector<float> bodySection;

  // Puts the fruit into play: it turns, its obstacle grows in, and peeling begins when that is done.
  void Activate();

  // A level cleared with this fruit in play leaves no pointer to it behind.
  void onDestroy() override;
};

}  // namespace Tarnwick::Views
