/*
 * Owns the live objects and drives them through creation, activation, stepping, copying and
 * destruction. The object list owns the objects and each object owns its components, while
 * components_ and the queues hold bare pointers into them. Activation goes through activateRoots,
 * whether it comes from a new object, a copy, a new parent or a loaded scene. Destruction has two
 * stages: markTree flags objects and retires their ids at once, and destroyMarked later runs the
 * callbacks and frees the memory. Because nothing leaves components_ before destroyMarked, the
 * step loops can walk it by index while callbacks create and destroy.
 */
#include "platform/runtime/World.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace gl {

// templates_ and scenes_ receive a World still under construction; their constructors only store
// the reference. The reserved sizes are not limits, they just spare early regrowth.
World::World(uint64_t seed) : random_(seed), routines_(time_), templates_(*this), scenes_(*this) {
  objects_.reserve(1024);
  components_.reserve(4096);
}

// Marking the roots is enough, as markTree descends. Going through destroyMarked gives components
// their onDisabled and onDestroyed calls at shutdown too.
World::~World() {
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform().parent()) markTree(*o, destroyQueue_);
  destroyMarked();
}

Preferences& World::prefs() const {
  assert(prefs_ && "the preference store was not set");
  return *prefs_;
}

// Services are called in the order they were added. Only a pointer is kept, so a service must be
// removed before it dies, and not from within a service call, because the loops are walking this
// list.
void World::addService(Service& service) {
  services_.push_back(&service);
}

void World::removeService(Service& service) {
  std::erase(services_, &service);
}

Scene* World::targetScene() const {
  return buildingScene_ ? buildingScene_ : scenes_.currentScene();
}

// The frame, in this order:
//   1. input is read;
//   2. fixed steps, as many as game time has advanced (none at time scale 0), each running the
//      first-frame calls of newcomers, every active component's fixed step, then the services'
//      fixed step (the physics world step and its callbacks);
//   3. first-frame calls of newcomers, then frame steps;
//   4. routines resume, then due timed invocations run;
//   5. late frame steps, then rendering;
//   6. deferred destruction, then a requested scene change.
// Objects that appear during a step act from the next step on: each loop below walks only the
// components that existed when it began.
void World::frame(float unscaledDeltaSeconds) {
  time_.unscaledDeltaTime = unscaledDeltaSeconds;
  time_.unscaledTime += unscaledDeltaSeconds;
  ++time_.frameCount;

  for (Service* s : services_)
    s->readInput(*this);

  // Only scaled time is capped; unscaledTime above takes the whole frame. A stall of 2 s at time
  // scale 1 advances the game by 0.25 s.
  const float scaled = std::min(unscaledDeltaSeconds, Time::kMaximumDeltaTime) * time_.timeScale;
  const double target = time_.frameTime + scaled;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  time_.inFixedStep = true;
  // Whatever is less than a step carries over to later frames. From zero, a frame of 0.05 s with
  // steps of 0.02 s runs two steps and leaves about 0.01 s. The small tolerance keeps rounding in
  // the sums from delaying a step that is due.
  while (time_.fixedTime + step <= target + 1e-9) {
    if (steps == Time::kMaxFixedStepsPerFrame) {
      // At time scale 2 a capped frame asks for 0.5 s, or 25 steps: 12 run, and the remaining 0.26
      // s or so is never simulated.
      time_.fixedTime = target;  // drop the backlog rather than spiral
      break;
    }
    time_.fixedTime += step;
    time_.time = time_.fixedTime;
    time_.deltaTime = time_.fixedDeltaTime;
    fixedStep();
    ++steps;
  }
  time_.inFixedStep = false;
  // The steps left time and deltaTime at fixed-step values, so the frame's own values must be
  // restored before the frame callbacks run.
  time_.frameTime = target;
  time_.time = target;
  time_.deltaTime = scaled;

  runFirstFrames();
  // The count is taken once and the list is read by index, because a callback may add components
  // and make the vector reallocate.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (isStepping(*c)) c->onFrameStep();
  }

  routines_.resume();
  invoker_.runDue(time_.time);

  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (isStepping(*c)) c->onLateFrameStep();
  }
  for (Service* s : services_)
    s->render(*this);

  // Destruction comes before scene changes, so objects destroyed during this frame are gone before
  // a new scene is built.
  destroyMarked();
  scenes_.applyRequests();
  for (Service* s : services_)
    s->endFrame(*this);
}

void World::fixedStep() {
  if (stepObserver_) stepObserver_->stepBegins();
  ++time_.fixedStepCount;
  // Flushed in every fixed step, so a component that appeared in the previous step gets its
  // onFirstFrame before its first onFixedStep.
  runFirstFrames();
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (isStepping(*c)) c->onFixedStep();
  }
  for (Service* s : services_)
    s->fixedStep(*this);
  if (stepObserver_) stepObserver_->stepEnded();
}

void World::runFirstFrames() {
  if (startQueue_.empty()) return;
  // Those queued by the calls below wait for the next flush.
  std::swap(startQueue_, startScratch_);
  // By serial rather than by queueing order, so the order does not depend on which component
  // happened to be enabled first.
  std::sort(startScratch_.begin(), startScratch_.end(),
            [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  for (Component* c : startScratch_) {
    // Cleared even if the component turns out to be inactive. It then leaves the queue without
    // having started, and the next enableComponent can queue it again.
    c->queuedForStart_ = false;
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->onFirstFrame();
    }
  }
  startScratch_.clear();
}

// The flag keeps a component that is disabled and enabled again before the flush from being queued
// twice.
void World::queueFirstFrame(Component& c) {
  if (c.started_ || c.queuedForStart_) return;
  c.queuedForStart_ = true;
  startQueue_.push_back(&c);
}

// enabledCalled_ pairs each onEnabled with one onDisabled. It is set before the callback, so a
// nested call returns early. Whether the object is active is not checked here; callers must have
// done so.
void World::enableComponent(Component& c) {
  if (c.enabledCalled_ || !c.enabled_ || c.destroyed_) return;
  c.enabledCalled_ = true;
  c.onEnabled();
  queueFirstFrame(c);
}

void World::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisabled();
}

void World::registerComponent(Component& c) {
  components_.push_back(&c);
  GameObject& o = c.gameObject();
  // On an inactive object the component is only listed. created_ stays false, and activateRoots
  // makes up for it once the object becomes active.
  if (!o.activeInHierarchy_) return;
  c.created_ = true;
  c.onCreated();
  // Asked again because onCreated may have deactivated the object or destroyed the component.
  if (o.activeInHierarchy_ && !c.destroyed_) enableComponent(c);
}

// Runs only onCreated; enabling is left to activateRoots, after the whole group has been created.
// If a callback deactivates the object, the remaining components keep created_ false and get their
// turn at the next activation.
void World::runCreatedAndEnabled(GameObject& object) {
  // Indexed: a callback may add components.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!object.activeInHierarchy_) return;
    if (!c.destroyed_ && !c.created_) {
      c.created_ = true;
      c.onCreated();
    }
  }
}

void World::runDisabled(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Raised for components that were already disabled as well, whereas disableComponent on its
    // own leaves the epoch alone.
    ++c.routineEpoch_;
    disableComponent(c);
  }
}

// Updates the flags and fills the lists but runs no callback, so the whole tree is consistent
// before game code sees it. Only objects whose state flips are listed, parents before children:
// when a root is switched off, a child that was already off by itself appears in neither list.
void World::collectActivityChanges(GameObject& object, bool parentActive,
                                   std::vector<GameObject*>& on, std::vector<GameObject*>& off) {
  bool active = parentActive && object.activeSelf_ && !object.destroyed_;
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    (active ? on : off).push_back(&object);
  }
  for (Transform* child : object.transform_->children_)
    collectActivityChanges(child->gameObject(), active, on, off);
}

void World::refreshActivity(GameObject& root) {
  GameObject* roots[1] = {&root};
  activateRoots(roots);
}

// Computes the new activity of every object under the roots first, then runs the callbacks:
// every newly active component is created before any is enabled, so components of one tree may
// look each other up in their created step.
void World::activateRoots(std::span<GameObject* const> roots) {
  // A callback may change activity and enter this function again. Each depth has its own pair of
  // lists, so the inner call does not clear those the outer one is still walking.
  if (activityDepth_ == static_cast<int>(activityScratch_.size())) activityScratch_.emplace_back();
  ActivityScratch& scratch = activityScratch_[static_cast<size_t>(activityDepth_)];
  ++activityDepth_;
  auto& on = scratch.on;
  auto& off = scratch.off;
  on.clear();
  off.clear();
  for (GameObject* root : roots) {
    Transform* parent = root->transform_->parent_;
    // A root takes its state from its scene, which keeps the objects of a scene inactive while it
    // is built. An object with neither parent nor scene is inactive.
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_
                               : (root->scene_ && root->scene_->activated_);
    collectActivityChanges(*root, parentActive, on, off);
  }
  for (size_t i = 0; i < off.size(); ++i)
    runDisabled(*off[i]);
  for (size_t i = 0; i < on.size(); ++i)
    runCreatedAndEnabled(*on[i]);
  for (size_t i = 0; i < on.size(); ++i) {
    GameObject& o = *on[i];
    // Both conditions are checked anew for each component, as an earlier onEnabled may have
    // switched the object off, and onCreated may have been skipped for some.
    for (size_t k = 0; k < o.components_.size() && o.activeInHierarchy_; ++k)
      if (o.components_[k]->created_) enableComponent(*o.components_[k]);
  }
  on.clear();
  off.clear();
  --activityDepth_;
}

// A tree adopts the scene of its new parent, so a parent and its children always share one;
// unloadScene relies on this when it looks at roots only. An object that loses its parent stays in
// the scene it was in.
void World::reparented(GameObject& object) {
  Transform* parent = object.transform_->parent_;
  if (parent && parent->gameObject().scene_ != object.scene_) {
    Scene* scene = parent->gameObject().scene_;
    struct Move {
      static void apply(GameObject& o, Scene* s) {
        o.scene_ = s;
        for (Transform* c : o.transform_->children_)
          apply(c->gameObject(), s);
      }
    };
    Move::apply(object, scene);
  }
  refreshActivity(object);
}

GameObject& World::createObject(std::string name) {
  objects_.push_back(
      std::unique_ptr<GameObject>(new GameObject(*this, targetScene(), std::move(name))));
  GameObject& o = *objects_.back();
  // In an activated scene the object becomes active here, so components added later are created
  // and enabled as they are registered. In a scene being built they wait for activation.
  refreshActivity(o);
  return o;
}

// Copies a tree without running any created or enabled callback; the caller places the root and
// then refreshes its activity. The working lists are members reused between calls, so a
// component's clone must not start another copy.
GameObject& World::copyTree(const GameObject& original, Transform* parent) {
  // Phase 1: shells for every object of the tree, and ids for their components, so that each
  // handle into the original has a counterpart before any component is copied.
  clonePairs_.clear();
  cloneOrder_.clear();
  cloneShells_.clear();
  struct Walk {
    static void run(const GameObject& o, std::vector<const GameObject*>& order) {
      order.push_back(&o);
      for (const Transform* c : o.transform_->children_)
        if (!c->gameObject().destroyed_) run(c->gameObject(), order);
    }
  };
  Walk::run(original, cloneOrder_);
  Scene* scene = parent ? parent->gameObject().scene_ : targetScene();
  auto& reserved = cloneReserved_;  // component ids, in walk order
  reserved.clear();
  for (const GameObject* o : cloneOrder_) {
    auto* shell = new GameObject(*this, scene, o->name_);
    objects_.push_back(std::unique_ptr<GameObject>(shell));
    shell->tag_ = o->tag_;
    shell->layer_ = o->layer_;
    shell->activeSelf_ = o->activeSelf_;
    const Transform& from = *o->transform_;
    shell->transform_->localPosition_ = from.localPosition_;
    shell->transform_->localRotation_ = from.localRotation_;
    shell->transform_->localScale_ = from.localScale_;
    clonePairs_.push_back({o->objectId(), shell->objectId()});
    clonePairs_.push_back({from.objectId(), shell->transform_->objectId()});
    // Starts at 1 because slot 0 is the transform, which the shell already has and which was
    // copied by value above.
    for (size_t i = 1; i < o->components_.size(); ++i) {
      if (o->components_[i]->destroyed_) continue;
      ObjectId id = Registry::reserve();
      reserved.push_back(id);
      clonePairs_.push_back({o->components_[i]->objectId(), id});
    }
    cloneShells_.push_back(shell);
  }
  // Links follow the original's order of children.
  for (size_t i = 0; i < cloneOrder_.size(); ++i) {
    const Transform* p = cloneOrder_[i]->transform_->parent_;
    // The first entry is the root, whose parent lies outside the copied tree. For A with children
    // B and C, and D under B, the walk order is A, B, D, C: D finds B at index 1 and is linked
    // under shell 1.
    if (i == 0 || !p) continue;
    size_t pi = static_cast<size_t>(
        std::find(cloneOrder_.begin(), cloneOrder_.end(), &p->gameObject()) - cloneOrder_.begin());
    Transform* childT = cloneShells_[i]->transform_;
    childT->parent_ = cloneShells_[pi]->transform_;
    cloneShells_[pi]->transform_->children_.push_back(childT);
  }
  std::sort(clonePairs_.begin(), clonePairs_.end(),
            [](const CloneScope::Pair& a, const CloneScope::Pair& b) {
              return a.from.index < b.from.index;
            });

  // Phase 2: copy the components with handles redirected into the copy.
  size_t r = 0;
  {
    CloneScope scope(clonePairs_);
    for (size_t i = 0; i < cloneOrder_.size(); ++i) {
      const GameObject& o = *cloneOrder_[i];
      GameObject& shell = *cloneShells_[i];
      for (size_t k = 1; k < o.components_.size(); ++k) {
        if (o.components_[k]->destroyed_) continue;
        std::unique_ptr<Component> copy = o.components_[k]->clone();
        // Ids are taken in the order they were reserved, so this loop must skip exactly the
        // components that phase 1 skipped, or copies would get each other's ids.
        copy->id_ = reserved[r++];
        Registry::bind(copy->id_, copy.get());
        copy->gameObject_ = &shell;
        copy->serial_ = nextSerial_++;
        // Listed directly instead of through registerComponent, so no callback sees a half-copied
        // tree.
        components_.push_back(copy.get());
        shell.components_.push_back(std::move(copy));
      }
    }
  }
  GameObject& root = *cloneShells_[0];
  if (parent) {
    root.transform_->parent_ = parent;
    parent->children_.push_back(root.transform_);
  }
  return root;
}

GameObject& World::instantiate(const GameObject& original, Vec2 position, float rotation,
                               Transform* parent) {
  GameObject& root = copyTree(original, parent);
  // Position and rotation are world values, set before the activity refresh so that onCreated
  // already sees the final placement. The scale stays the original's local one.
  root.transform_->setPosition(position);
  root.transform_->setRotation(rotation);
  refreshActivity(root);
  return root;
}

// Copies the component's whole object with everything below it, not the component alone. Since
// instantiate refreshes activity, callbacks of an active copy have run before this returns.
Component& World::instantiateComponent(const Component& original, Vec2 position, float rotation,
                                       Transform* parent) {
  const GameObject& from = original.gameObject();
  GameObject& root = instantiate(from, position, rotation, parent);
  // The copy's objects were made in the walk order of the original, so the same path of child
  // indices leads to the counterpart.
  const Transform* t = &from.transform();
  auto& path = clonePath_;
  path.clear();
  for (const Transform* at = &original.transform(); at != t; at = at->parent_)
    path.push_back(at->siblingIndex());
  Transform* at = &root.transform();
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    at = &at->child(*it);
  const auto& comps = original.gameObject().components_;
  size_t index =
      static_cast<size_t>(std::find_if(comps.begin(), comps.end(),
                                       [&](const auto& c) { return c.get() == &original; }) -
                          comps.begin());
  return *at->gameObject().components_[index];
}

// Ids are retired at once, while the memory stays until destroyMarked, so code still running
// inside a doomed object keeps a valid this. An object already marked is skipped, which makes a
// second destroy harmless.
void World::markTree(GameObject& object, std::vector<GameObject*>& queue) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  Registry::retire(object.objectId());
  for (auto& c : object.components_) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    Registry::retire(c->objectId());
  }
  queue.push_back(&object);
  for (Transform* child : object.transform_->children_)
    markTree(child->gameObject(), queue);
}

void World::destroy(GameObject& object) {
  if (object.isTemplate()) {
    log("World: templates are not destroyed at run time ('" + object.name() + "')");
    return;
  }
  markTree(object, destroyQueue_);
}

void World::destroy(Component& component) {
  if (&component == component.gameObject().transform_) {
    log("World: a transform can't be removed from '" + component.gameObject().name() + "'");
    return;
  }
  if (component.destroyed_ || component.gameObject().isTemplate()) return;
  component.destroyed_ = true;
  Registry::retire(component.objectId());
  componentDestroyQueue_.push_back(&component);
}

void World::destroyMarked() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Callbacks may destroy more; the loops pick those up by index.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component& c = *componentDestroyQueue_[i];
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.onDisabled();
    }
    if (c.created_) {
      c.created_ = false;  // its object may be going too: one onDestroyed only
      c.onDestroyed();
    }
  }
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject& o = *destroyQueue_[i];
    // Two passes over the components: all are disabled before the first onDestroyed, so no sibling
    // is still enabled when one is torn down.
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisabled();
      }
    }
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      // A component that never became active had no onCreated and so gets no onDestroyed.
      if (!c.created_) continue;
      c.created_ = false;
      c.onDestroyed();
    }
  }
  // From here on the order matters: routine records and the bare-pointer lists are cleaned while
  // the components still exist, because their destroyed_ flags are read.
  routines_.abandonDestroyed();
  std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
  std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
  for (Component* c : componentDestroyQueue_) {
    // This frees the component, and it needs the owning object, so it comes before objects_ is
    // purged.
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  componentDestroyQueue_.clear();
  // Cut each destroyed tree from a surviving parent; links inside it die with it.
  for (GameObject* o : destroyQueue_) {
    Transform* p = o->transform_->parent_;
    // Reads the parent's flag, which is possible only because no object has been freed yet.
    if (p && !p->gameObject().destroyed_) o->transform_->detach();
  }
  destroyQueue_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// Acts on the whole tree from its root, even when called on a child. Unloading goes by scene, and
// the persistent scene is never among those unloaded.
void World::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  struct Move {
    static void apply(GameObject& o, Scene* s) {
      o.scene_ = s;
      for (Transform* c : o.transform_->children_)
        apply(c->gameObject(), s);
    }
  };
  Move::apply(root, scenes_.persistentScene());
}

void World::unloadScene(Scene& scene) {
  // Services are told first, while the objects are still unmarked and their ids valid. Afterwards
  // the scene is only marked; the caller must run destroyMarked to free it.
  for (Service* s : services_)
    s->sceneUnloading(*this, scene);
  scene.unloading_ = true;
  for (auto& o : objects_)
    if (o->scene_ == &scene && !o->transform_->parent_) markTree(*o, destroyQueue_);
}

// Searches in creation order and sees active objects only, so an object that is switched off is
// not found.
GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

// Appends to out without clearing it, so results of several tags can be gathered in one list.
void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
}

}  // namespace gl
