// An object template (prefab): a named description that builds a fresh object
// tree each time it is instantiated. Content loaders turn data files into these.
#pragma once

#include <functional>
#include <string>

namespace eng {

class SceneObject;

struct Template {
  std::string name;
  // Fills the freshly created root: children, behaviours, transforms.
  std::function<void(SceneObject& root)> build;
};

}  // namespace eng
