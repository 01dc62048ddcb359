/*
 * Keeps idle objects inactive under one holder and hands them out again by template. Recycle parks
 * an object in its template's list, takeParked pulls the oldest fitting one, and handOut puts it
 * back into the scene. Two tables carry this: objectLookup lists parked ids per template, and
 * templateLookup tells which template a copy in use came from. An id leaves templateLookup on
 * parking and returns to it on hand-out.
 */
#include "core/ObjectPool.h"

#include <algorithm>

namespace gravelock {

gl::Ref<ObjectPool> ObjectPool::_instance;
int64_t ObjectPool::Purges = 0;

// A reference dynamic_cast throws std::bad_cast for an object that is neither a component nor a
// game object.
gl::GameObject& objectOf(const gl::Object& object) {
  if (auto* c = dynamic_cast<const gl::Component*>(&object)) return c->gameObject();
  return const_cast<gl::GameObject&>(dynamic_cast<const gl::GameObject&>(object));
}

ObjectPool& ObjectPool::instance(gl::World& world) {
  // Once the old pool no longer resolves, a fresh holder with empty lists takes its place.
  if (ObjectPool* pool = _instance.get()) return *pool;
  gl::GameObject& holder = world.createObject("_ObjectPool");
  holder.transform().setLocalPosition({0, 0});
  ObjectPool& pool = holder.addComponent<ObjectPool>();
  _instance = pool;
  return pool;
}

ObjectPool::Parked* ObjectPool::find(gl::ObjectId original) {
  for (Parked& p : objectLookup)
    if (p.original == original) return &p;
  return nullptr;
}

const ObjectPool::Parked* ObjectPool::find(gl::ObjectId original) const {
  return const_cast<ObjectPool*>(this)->find(original);
}

void ObjectPool::CreatePool(const gl::Object& original) {
  if (find(original.objectId())) return;
  objectLookup.push_back({original.objectId(), {}});
  // Reserves 201 ids at once, so a list grows that far without reallocating during play.
  objectLookup.back().copies.reserve(kMaxParked + 1);
}

void ObjectPool::warnUnpooled(const gl::Object& original) {
  gl::log("Spawning: " + objectOf(original).name() +
          " without precreating pool, initialising pool");
}

gl::Object* ObjectPool::takeParked(Parked& list, bool (*usable)(gl::Object*)) {
  // Ids that no longer resolve or have the wrong type are dropped for good on the way, so dead
  // entries cost one pass only.
  while (!list.copies.empty()) {
    gl::Object* o = gl::Registry::resolve(list.copies.front());
    list.copies.erase(list.copies.begin());
    if (o && usable(o)) return o;
  }
  return nullptr;
}

void ObjectPool::handOut(gl::Object& copy, const gl::Object& original, gl::Vec2 position,
                         float rotation) {
  gl::GameObject& o = objectOf(copy);
  // Detached first, so the local position and rotation below are scene ones; activated only once
  // it is in place.
  o.transform().setParent(nullptr);
  o.transform().setLocalPosition(position);
  o.transform().setLocalRotation(rotation);
  o.setActive(true);
  remember(copy.objectId(), original.objectId());
}

namespace {
bool byCopy(const std::pair<gl::ObjectId, gl::ObjectId>& entry, gl::ObjectId id) {
  // Orders by index, then generation: (3,1), (3,2), (4,0). Lookups and inserts must share this
  // order, or the binary search misses entries.
  return entry.first.index < id.index ||
         (entry.first.index == id.index && entry.first.generation < id.generation);
}
}  // namespace

void ObjectPool::remember(gl::ObjectId copy, gl::ObjectId original) {
  auto it = std::lower_bound(templateLookup.begin(), templateLookup.end(), copy, byCopy);
  if (it != templateLookup.end() && it->first == copy) {
    it->second = original;
    return;
  }
  templateLookup.insert(it, {copy, original});
}

void ObjectPool::Recycle(gl::Object& object) {
  auto it =
      std::lower_bound(templateLookup.begin(), templateLookup.end(), object.objectId(), byCopy);
  gl::ObjectId original;
  if (it != templateLookup.end() && it->first == object.objectId()) {
    original = it->second;
    templateLookup.erase(it);
  } else {
    // Never handed out by the pool: it becomes its own template.
    original = object.objectId();
    CreatePool(object);
  }
  // Looked up after CreatePool, because push_back may move the Parked entries and leave earlier
  // pointers dangling.
  Parked* list = find(original);
  if (!list) {
    CreatePool(*gl::Registry::resolve(original));
    list = find(original);
  }
  list->copies.push_back(object.objectId());
  gl::GameObject& o = objectOf(object);
  // A parked copy must not be hit later by a call scheduled in this life.
  world().dropInvocations(o);
  o.transform().setParent(&transform());
  o.setActive(false);
}

int ObjectPool::Count(const gl::Object& original) const {
  const Parked* list = find(original.objectId());
  return list ? static_cast<int>(list->copies.size()) : 0;
}

void ObjectPool::Clear() {
  objectLookup.clear();
  templateLookup.clear();
}

// Bounds the idle objects: past the limit every parked one is destroyed; the dead entries stay
// in their lists and are skipped by later spawns.
void ObjectPool::onFrameStep() {
  // The limit counts the children of all templates together: 200 stay, 201 trigger the purge.
  if (transform().childCount() <= kMaxParked) return;
  ++Purges;
  for (gl::Transform* child : transform().children())
    world().destroy(child->gameObject());
}

}  // namespace gravelock
