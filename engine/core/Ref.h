// A non-owning reference to a scene object or behaviour that reads as null
// once its target has been destroyed, so callers can test "is it still there?".
#pragma once

#include <memory>

namespace eng {

// Anything that can be referred to this way keeps one of these; resetting it
// on destruction turns every outstanding Ref to null.
using LifeToken = std::shared_ptr<const char>;
inline LifeToken makeLifeToken() { return std::make_shared<const char>('\0'); }

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target, const LifeToken& token) : target_(target), token_(token) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const char> token_;
};

}  // namespace eng
