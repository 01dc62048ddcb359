/*
 * Keeps the registered scenes in order and turns load requests into built, activated and unloaded
 * scenes. loadScene, loadSceneAdditive and loadSceneAsync only check the name and queue it;
 * applyRequests, which World::frame calls after destroyMarked, does the work through build,
 * activate and unloadAllBut. Two flags carry a scene through its life: activated_ lets World
 * switch its objects on, and unloading_ marks it for removal from loaded_. Scenes are held by
 * unique_ptr, so a Scene pointer stays valid while loaded_ grows.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/runtime/World.h"

namespace gl {

// Both first scenes start out activated, so objects put in them can become active at once. The
// persistent scene is kept outside loaded_, which is why unloadAllBut never reaches it.
SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  persistent_->activated_ = true;
  // Until the first load, objects made at run time (by tests, say) live in an untitled scene.
  loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
  loaded_.back()->activated_ = true;
  current_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  entries_.push_back({std::move(name), std::move(builder)});
}

const std::string& SceneManager::nameAt(int buildIndex) const {
  static const std::string none;
  if (buildIndex < 0 || buildIndex >= sceneCount()) return none;
  return entries_[static_cast<size_t>(buildIndex)].name;
}

// If a name was registered twice, the first registration wins.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Also finds a background scene that is built but not yet activated. The persistent scene is not
// searched.
Scene* SceneManager::findLoaded(std::string_view name) const {
  for (const auto& s : loaded_)
    if (s->name() == name && !s->unloading_) return s.get();
  return nullptr;
}

namespace {
void reportUnknown(std::string_view name) {
  log("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build order");
}
}  // namespace

void SceneManager::loadScene(std::string_view name) {
  if (buildIndexOf(name) < 0) return reportUnknown(name);
  requests_.push_back({std::string(name), false});
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  loadScene(nameAt(buildIndex));
}

void SceneManager::loadSceneAdditive(std::string_view name) {
  if (buildIndexOf(name) < 0) return reportUnknown(name);
  requests_.push_back({std::string(name), true});
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name, bool additive) {
  auto load = std::make_shared<AsyncLoad>();
  load->name_ = std::string(name);
  load->additive_ = additive;
  if (buildIndexOf(name) < 0) {
    reportUnknown(name);
    load->done_ = true;  // nothing will come of it; waiting callers are not left hanging
    return load;
  }
  async_.push_back(load);
  return load;
}

Scene* SceneManager::build(int buildIndex) {
  const Entry& e = entries_[static_cast<size_t>(buildIndex)];
  loaded_.push_back(std::make_unique<Scene>(e.name, buildIndex));
  Scene* scene = loaded_.back().get();
  // Built inactive: nothing of it runs until it is activated.
  Scene* previous = world_.buildingScene_;
  // World::targetScene prefers buildingScene_, so what the builder creates lands in this scene.
  // The previous value is put back afterwards, so a nested build returns to the outer scene.
  world_.buildingScene_ = scene;
  e.builder(world_);
  world_.buildingScene_ = previous;
  return scene;
}

void SceneManager::unloadAllBut(const Scene* keep) {
  for (auto& s : loaded_) {
    bool held = !s->activated_;  // a background load waiting for activation stays
    if (s.get() != keep && !held && !s->unloading_) world_.unloadScene(*s);
  }
  // The scene records may go only after this call, because dying objects still point to their
  // scene while their callbacks run.
  world_.destroyMarked();
  std::erase_if(loaded_, [](const std::unique_ptr<Scene>& s) { return s->unloading_; });
  if (current_ && !std::any_of(loaded_.begin(), loaded_.end(),
                               [&](const auto& s) { return s.get() == current_; }))
    current_ = nullptr;
}

void SceneManager::activate(Scene& scene, bool additive) {
  if (!additive) {
    unloadAllBut(&scene);
    current_ = &scene;
  }
  // Must be set before activateRoots, which reads it to decide whether a root without a parent may
  // be active.
  scene.activated_ = true;
  // Roots are gathered before any callback runs, since a callback may create objects and so grow
  // objects_.
  std::vector<GameObject*> roots;
  for (const auto& o : world_.objects_)
    if (o->scene() == &scene && !o->transform().parent() && o->alive()) roots.push_back(o.get());
  world_.activateRoots(roots);
  for (Service* s : world_.services_)
    s->sceneLoaded(world_, scene);
}

void SceneManager::loadSceneNow(std::string_view name, bool additive) {
  int index = buildIndexOf(name);
  if (index < 0) return reportUnknown(name);
  // The old scenes go before the new one is built, so their objects are gone when the builder
  // runs. A background load is built first and clears the others only in activate.
  if (!additive) unloadAllBut(nullptr);
  activate(*build(index), additive);
}

void SceneManager::applyRequests() {
  // Background loads first: those already built and allowed activate, then new ones are built
  // and wait at 0.9 for at least one frame, as a loading screen expects.
  for (size_t i = 0; i < async_.size(); ++i) {
    AsyncLoad& load = *async_[i];
    if (load.scene_ && load.allowSceneActivation) {
      activate(*load.scene_, load.additive_);
      load.progress_ = 1.0f;
      load.done_ = true;
    }
  }
  std::erase_if(async_, [](const auto& l) { return l->done_; });
  for (auto& l : async_) {
    if (l->scene_) continue;
    l->scene_ = build(buildIndexOf(l->name_));
    l->progress_ = 0.9f;
  }
  if (requests_.empty()) return;
  // Swapped out first, so requests made by callbacks during these loads wait for the next call.
  std::vector<Request> now;
  now.swap(requests_);
  for (const Request& r : now)
    loadSceneNow(r.name, r.additive);
}

}  // namespace gl
