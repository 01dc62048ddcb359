// Identity of runtime objects: generation-checked ids in one registry, so handles never dangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gl {

// Index 0 is never used, so a zero id is null.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object;

// Maps ids to live objects. An object is retired the moment it is marked for destruction, so
// every handle to it tests as absent from then on, although its memory lives to the frame's end.
class Registry {
 public:
  static ObjectId add(Object* object);
  // Hands out an id whose object is bound later (copies are built in two phases).
  static ObjectId reserve();
  static void bind(ObjectId id, Object* object);
  static void retire(ObjectId id);
  static Object* resolve(ObjectId id) {
    if (id.index == 0 || id.index >= slots().size()) return nullptr;
    const Slot& s = slots()[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static size_t liveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool used = false;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

// Base of everything a handle can point at: game objects and components.
class Object {
 public:
  virtual ~Object();
  ObjectId objectId() const { return id_; }
  // False once the object is marked for destruction.
  bool alive() const { return Registry::resolve(id_) == this; }

 protected:
  Object() : id_(Registry::add(this)) {}
  // A clone gets its id from the copy machinery, never from the original.
  struct Unregistered {};
  explicit Object(Unregistered) {}
  Object(const Object&) : Object(Unregistered{}) {}
  Object& operator=(const Object&) = delete;

 private:
  friend class World;
  friend class TemplateStore;
  ObjectId id_{};
};

}  // namespace gl
