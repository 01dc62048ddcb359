// ObjectPool: parked copies of templates, handed out again instead of making new ones, so
// enemies, bullets and effects do not allocate during play.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/runtime/World.h"

namespace gravelock {

class ObjectPool : public gl::Component {
  GL_COMPONENT(ObjectPool)

  // The current pool; absent once its scene is gone.
  static gl::Ref<ObjectPool> _instance;
  // The current pool, made on first use as "_ObjectPool" in the current scene.
  static ObjectPool& instance(gl::World& world);

  // A template is any object: a game object or any of its components (the copy handed out is
  // of the same type).
  void CreatePool(const gl::Object& original);
  template <class T>
  T& Spawn(T& original, gl::Vec2 position, float rotation);
  template <class T>
  T& Spawn(T& original, gl::Vec2 position) {
    return Spawn(original, position, 0.0f);
  }
  template <class T>
  T& Spawn(T& original) {
    return Spawn(original, gl::Vec2{}, 0.0f);
  }
  void Recycle(gl::Object& object);
  // Parked copies of the template, destroyed ones included; 0 without a pool.
  int Count(const gl::Object& original) const;
  // Forgets every pool and every handed-out copy; parked objects stay where they are.
  void Clear();

  static constexpr int kMaxParked = 200;
  // Times a pool has destroyed its parked copies for being over kMaxParked: the benchmarks tell
  // the frames that did apart, since every copy made again after them allocates.
  static int64_t Purges;

 protected:
  void onFrameStep() override;

 private:
  struct Parked {
    gl::ObjectId original;
    std::vector<gl::ObjectId> copies;  // oldest first
  };
  std::vector<Parked> objectLookup;
  // Copy to template, for every copy out of the pool; kept sorted by the copy's id.
  std::vector<std::pair<gl::ObjectId, gl::ObjectId>> templateLookup;

  Parked* find(gl::ObjectId original);
  const Parked* find(gl::ObjectId original) const;
  // Takes the oldest usable entry off the list; nullptr when none is left.
  gl::Object* takeParked(Parked& list, bool (*usable)(gl::Object*));
  void handOut(gl::Object& copy, const gl::Object& original, gl::Vec2 position, float rotation);
  void remember(gl::ObjectId copy, gl::ObjectId original);
  void warnUnpooled(const gl::Object& original);
};

// The game object a template or copy stands for: itself, or the object of a component.
gl::GameObject& objectOf(const gl::Object& object);

template <class T>
T& ObjectPool::Spawn(T& original, gl::Vec2 position, float rotation) {
  Parked* list = find(original.objectId());
  if (!list) {
    warnUnpooled(original);
    CreatePool(original);
    return Spawn(original, position, rotation);
  }
  auto usable = [](gl::Object* o) { return dynamic_cast<T*>(o) != nullptr; };
  if (gl::Object* parked = takeParked(*list, usable)) {
    handOut(*parked, original, position, rotation);
    return *static_cast<T*>(parked);
  }
  T& copy = world().instantiate(original, position, rotation);
  remember(copy.objectId(), original.objectId());
  return copy;
}

// The pool's operations called on the template or object itself.
namespace ObjectPoolExtensions {

template <class T>
void CreatePool(T& original) {
  ObjectPool::instance(objectOf(original).world()).CreatePool(original);
}
template <class T>
T& Spawn(T& original, gl::Vec2 position, float rotation) {
  return ObjectPool::instance(objectOf(original).world()).Spawn(original, position, rotation);
}
template <class T>
T& Spawn(T& original, gl::Vec2 position) {
  return ObjectPool::instance(objectOf(original).world()).Spawn(original, position);
}
template <class T>
T& Spawn(T& original) {
  return ObjectPool::instance(objectOf(original).world()).Spawn(original);
}
template <class T>
void Recycle(T& object) {
  ObjectPool::instance(objectOf(object).world()).Recycle(object);
}
template <class T>
int Count(T& original) {
  return ObjectPool::instance(objectOf(original).world()).Count(original);
}

}  // namespace ObjectPoolExtensions

}  // namespace gravelock
