// Ref<T>: a handle to an object or component that tests absent once its target is destroyed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/runtime/Object.h"

namespace gl {

// While a copy of an object tree is being made, handles copied along with its components are
// redirected from the original's objects to the copy's own. Installed only by the copy machinery.
class CloneScope {
 public:
  struct Pair {
    ObjectId from;
    ObjectId to;
  };
  explicit CloneScope(const std::vector<Pair>& pairs);
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

  static ObjectId remap(ObjectId id) { return current_ ? current_->lookup(id) : id; }

 private:
  ObjectId lookup(ObjectId id) const;
  const std::vector<Pair>& pairs_;
  CloneScope* previous_;
  static inline CloneScope* current_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).objectId()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(CloneScope::remap(other.id())) {}

  Ref(const Ref& other) : id_(CloneScope::remap(other.id_)) {}
  Ref& operator=(const Ref& other) {
    id_ = CloneScope::remap(other.id_);
    return *this;
  }

  T* get() const { return static_cast<T*>(Registry::resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return get() == other; }

  // Checked downcast; absent when the target is not a U.
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_{};
};

}  // namespace gl
