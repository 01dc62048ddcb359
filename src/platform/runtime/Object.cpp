/*
 * Hands out ids made of a slot index and a generation, and recycles the slots. Retiring raises the
 * generation, so an old id {5, 1} stops resolving once slot 5 moves to generation 2, even after
 * another object takes the slot.
 */
#include "platform/runtime/Object.h"

#include <cassert>

namespace gl {

std::vector<Registry::Slot>& Registry::slots() {
  // Slot 0 is a placeholder that keeps index 0 free to mean null.
  static std::vector<Slot> s(1);
  return s;
}

std::vector<uint32_t>& Registry::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

ObjectId Registry::reserve() {
  auto& s = slots();
  auto& f = freeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[index].used = true;
  s[index].object = nullptr;
  return {index, s[index].generation};
}

ObjectId Registry::add(Object* object) {
  ObjectId id = reserve();
  slots()[id.index].object = object;
  return id;
}

void Registry::bind(ObjectId id, Object* object) {
  assert(id.index < slots().size() && slots()[id.index].generation == id.generation);
  slots()[id.index].object = object;
}

void Registry::retire(ObjectId id) {
  if (id.index == 0 || id.index >= slots().size()) return;
  Slot& s = slots()[id.index];
  // A second retire of the same id stops here. This matters because an object retired when marked
  // for destruction is retired again by its destructor, when the slot may already have a new
  // holder.
  if (s.generation != id.generation || !s.used) return;
  s.object = nullptr;
  s.used = false;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeList().push_back(id.index);
}

size_t Registry::liveCount() {
  size_t n = 0;
  for (const Slot& s : slots())
    if (s.used) ++n;
  return n;
}

Object::~Object() {
  Registry::retire(id_);
}

}  // namespace gl
