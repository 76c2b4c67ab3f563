// A node of the scene tree: a transform, a name, a tag, a layer, an active
// flag, children, and the behaviours that give it life. Owned by its parent
// (or by the scene, for roots); created and destroyed through the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Moves this object under `newParent` (nullptr: a root). With worldPositionStays
  // the world position, rotation and scale are kept.
  void setParent(SceneObject* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A descendant by slash-separated path of names ("Knife/Blade"), or nullptr.
  SceneObject* find(const std::string& path) const;

  template <typename T, typename... Args>
  T& addBehaviour(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *owned;
    attach(std::move(owned));
    return result;
  }
  template <typename T>
  T* getBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* getBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getBehaviour<T>()) return t;
    for (const auto& c : children_)
      if (auto* t = c->getBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void getBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    for (const auto& c : children_) c->getBehavioursInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // True once destruction has been requested; the object goes at the end of the frame.
  bool markedForDestruction() const { return markedForDestruction_; }

  Ref<SceneObject> ref() const { return Ref<SceneObject>(const_cast<SceneObject*>(this), token_); }

 private:
  friend class Scene;

  void attach(std::unique_ptr<Behaviour> behaviour);
  // Recomputes activeInHierarchy for this subtree and delivers the callbacks.
  void refreshActive(bool parentActive);
  void activateBehaviour(Behaviour& b);

  Scene& scene_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // the scene activates the object once it is placed
  bool markedForDestruction_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  LifeToken token_ = makeLifeToken();
};

}  // namespace eng
