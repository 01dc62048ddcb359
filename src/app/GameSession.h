// GameSession: everything a run of the game needs, built from the options in the order it must
// be torn down in reverse — preferences, content, the world and its services, the window.
// The program plays in one; the benchmarks measure one.
#pragma once

#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace gl {
class AudioService;
class Input;
class OutsideServices;
class PhysicsWorld;
class Preferences;
class RenderService;
class Service;
class UiSystem;
class Window;
class World;
}  // namespace gl

namespace gravelock {

struct GameAssets;

class GameSession {
 public:
  // Builds the session, or says on err why it can't and gives the exit status to stop with:
  // 1 for broken content or no window or frame, 2 for a scene that doesn't exist.
  static std::unique_ptr<GameSession> open(const Options& options, std::ostream& err, int& status);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the first scene (--scene, or the first of the build order) and starts the music.
  void start();

  gl::World& world() { return *world_; }
  gl::Input& input() { return *input_; }
  gl::UiSystem& ui() { return *ui_; }
  gl::RenderService& render() { return *render_; }
  gl::Preferences& prefs() { return *prefs_; }
  // Absent when headless or drawing off-screen.
  gl::Window* window() { return window_.get(); }

 private:
  GameSession();
  class PreferencesService;

  // Declared in the order they are made; each may use those above it while it goes.
  std::unique_ptr<gl::Preferences> prefs_;
  std::shared_ptr<const GameAssets> assets_;
  std::unique_ptr<gl::World> world_;
  std::unique_ptr<gl::Window> window_;
  std::unique_ptr<gl::RenderService> render_;
  std::unique_ptr<gl::PhysicsWorld> physics_;
  std::unique_ptr<gl::AudioService> audio_;
  std::unique_ptr<gl::OutsideServices> outside_;
  // After the renderer, so the UI frees its text textures while the renderer lives.
  std::unique_ptr<gl::Input> input_;
  std::unique_ptr<gl::UiSystem> ui_;
  std::unique_ptr<PreferencesService> prefsService_;
  std::string firstScene_;
};

}  // namespace gravelock
