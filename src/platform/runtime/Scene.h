// Scene records and the scene manager: scenes registered by name in a build order, loaded
// whole, additively, or in the background with activation held back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class World;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  // -1 for the scene of objects that survive loads.
  int buildIndex() const { return buildIndex_; }
  // Objects of a scene loading in the background exist but stay inactive until activation.
  bool activated() const { return activated_; }

 private:
  friend class SceneManager;
  friend class World;
  std::string name_;
  int buildIndex_;
  bool activated_ = false;
  bool unloading_ = false;
};

// A background load: building finishes at once (progress 0.9) and the scene waits there until
// allowSceneActivation is set; activation happens at the end of a frame (progress 1, done).
class AsyncLoad {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool additive_ = false;
  float progress_ = 0.0f;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

using SceneBuilder = std::function<void(World&)>;

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The build order is the order of registration.
  void registerScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(entries_.size()); }
  const std::string& nameAt(int buildIndex) const;
  // -1 when no scene of that name is registered.
  int buildIndexOf(std::string_view name) const;

  // Requests take effect at the end of the frame. An unknown name is logged and ignored.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  void loadSceneAdditive(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name, bool additive = false);

  // The last scene loaded as a whole; nullptr before the first load.
  Scene* currentScene() const { return current_; }
  Scene* persistentScene() const { return persistent_.get(); }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }
  Scene* findLoaded(std::string_view name) const;
  // Builds and activates a scene right now; used at start-up and by tests.
  void loadSceneNow(std::string_view name, bool additive = false);
  bool hasPendingChange() const { return !requests_.empty() || !async_.empty(); }

 private:
  friend class World;
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct Request {
    std::string name;
    bool additive;
  };
  // Called by the engine at the end of the frame.
  void applyRequests();
  Scene* build(int buildIndex);
  void activate(Scene& scene, bool additive);
  void unloadAllBut(const Scene* keep);

  World& world_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* current_ = nullptr;
  std::vector<Request> requests_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
};

}  // namespace gl
