// World: the runtime's one context. It owns the live objects of every loaded scene, the
// templates, time, the random generator, timed invocations and routines, and runs the frame.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/TemplateStore.h"
#include "platform/runtime/Time.h"

namespace gl {

class Preferences;

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }
  TemplateStore& templates() { return templates_; }
  Invoker& invoker() { return invoker_; }
  RoutineScheduler& routines() { return routines_; }

  // The preference store; set by the app (and by tests, on a temporary folder).
  Preferences& prefs() const;
  bool hasPrefs() const { return prefs_ != nullptr; }
  void setPrefs(Preferences* prefs) { prefs_ = prefs; }

  // Services are called in the order they were added; the world does not own them.
  void addService(Service& service);
  void removeService(Service& service);
  template <class T>
  T* findService() const {
    for (Service* s : services_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // One observer at most; nullptr takes it away. Not owned.
  void setStepObserver(StepObserver* observer) { stepObserver_ = observer; }

  // A new, active object at the root of the scene being built, or else of the current scene.
  GameObject& createObject(std::string name);
  // A copy of any object (a template or a live one) in the current scene, at a world position
  // and rotation, under parent if given. Its components' created and enabled steps have run when
  // this returns; handles inside the original's tree point into the copy.
  GameObject& instantiate(const GameObject& original, Vec2 position, float rotation = 0.0f,
                          Transform* parent = nullptr);
  // The copy's component that corresponds to the given one of the original.
  template <class T>
  T& instantiate(const T& original, Vec2 position, float rotation = 0.0f,
                 Transform* parent = nullptr) {
    return static_cast<T&>(instantiateComponent(original, position, rotation, parent));
  }

  // Marks an object and its descendants, or one component, for destruction at the end of the
  // frame; handles to them test absent at once.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Moves a root object (and its tree) to the scene that survives loads.
  void dontDestroyOnLoad(GameObject& object);

  // Lookups search every loaded scene and return active objects only.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && lookupVisible(*c)) return t;
    return nullptr;
  }
  template <class T>
  void findObjectsOfType(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && lookupVisible(*c)) out.push_back(t);
  }

  // Drops the timed invocations pending on an object's tree (the pool does so on recycle, so a
  // copy is never hit by a call scheduled in its previous life).
  void dropInvocations(const GameObject& root) { invoker_.dropTree(root); }

  // Runs one frame of the given real length; see World.cpp for the order.
  void frame(float unscaledDeltaSeconds);

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  size_t objectCount() const { return objects_.size(); }
  size_t componentCount() const { return components_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class TemplateStore;

  void fixedStep();
  void runFirstFrames();
  void destroyMarked();
  void registerComponent(Component& c);
  // Brings components to the state their object's activity calls for.
  void refreshActivity(GameObject& root);
  void activateRoots(std::span<GameObject* const> roots);
  void reparented(GameObject& object);
  void collectActivityChanges(GameObject& object, bool parentActive, std::vector<GameObject*>& on,
                              std::vector<GameObject*>& off);
  void runCreatedAndEnabled(GameObject& object);
  void runDisabled(GameObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void queueFirstFrame(Component& c);
  // The stepping loops' test, inline because it runs for every component several times a frame.
  static bool isStepping(const Component& c) {
    return c.started_ && c.enabled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_;
  }
  bool lookupVisible(const Component& c) const {
    return !c.destroyed_ && c.gameObject_->activeInHierarchy_;
  }
  Component& instantiateComponent(const Component& original, Vec2 position, float rotation,
                                  Transform* parent);
  GameObject& copyTree(const GameObject& original, Transform* parent);
  void unloadScene(Scene& scene);
  Scene* targetScene() const;
  static void markTree(GameObject& object, std::vector<GameObject*>& queue);

  Time time_;
  Random random_;
  Invoker invoker_;
  RoutineScheduler routines_;
  TemplateStore templates_;
  std::vector<Service*> services_;
  Preferences* prefs_ = nullptr;
  StepObserver* stepObserver_ = nullptr;

  // Every live object and component in creation order; the stepping lists.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startScratch_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<CloneScope::Pair> clonePairs_;
  std::vector<const GameObject*> cloneOrder_;
  std::vector<GameObject*> cloneShells_;
  std::vector<ObjectId> cloneReserved_;
  std::vector<int> clonePath_;
  // One pair of scratch lists per nesting level of activity changes (a callback may change
  // activity again), so activation allocates nothing once warm.
  struct ActivityScratch {
    std::vector<GameObject*> on, off;
  };
  // A deque, so a nested activation (a created callback that makes an object) can add a level
  // without moving the vectors the outer level is walking.
  std::deque<ActivityScratch> activityScratch_;
  int activityDepth_ = 0;
  uint64_t nextSerial_ = 1;
  Scene* buildingScene_ = nullptr;
  bool quitRequested_ = false;

  // Declared last: its destructor unloads scenes through the members above.
  SceneManager scenes_;
};

}  // namespace gl
