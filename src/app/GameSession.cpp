/*
 * Builds a run's parts one on another and takes them apart in reverse. open() sets up static game
 * state, then makes preferences, content, world, render target and services in turn, and gives up
 * with a message and a status where a step fails. start() then loads the scene that open() chose
 * and plays the music, so it needs a session that opened. Teardown follows the member order
 * backwards, except for two services that the destructor takes out of the world beforehand.
 */
#include "app/GameSession.h"

#include <filesystem>
#include <ostream>

#include "content/GameContent.h"
#include "content/arena/ArenaWiring.h"
#include "content/data/ContentData.h"
#include "content/sound/GameSoundList.h"
#include "core/StaticState.h"
#include "frontend/UIManager.h"
#include "platform/audio/AudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderService.h"
#include "platform/runtime/World.h"
#include "platform/services/OutsideServices.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "records/AchievementManager.h"

namespace gravelock {

// Saves when a scene changes and, while something changed, at most once a second.
class GameSession::PreferencesService final : public gl::Service {
 public:
  // Borrows the preferences, which the session holds as its first member and so destroys last.
  explicit PreferencesService(gl::Preferences& prefs) : prefs_(prefs) {}
  void sceneLoaded(gl::World&, gl::Scene&) override { prefs_.save(); }
  void endFrame(gl::World& world) override { prefs_.tick(world.time().unscaledDeltaTime); }

 private:
  gl::Preferences& prefs_;
};

// Defined here because the unique_ptr members need complete types to be destroyed, and
// PreferencesService is defined just above.
GameSession::GameSession() = default;

GameSession::~GameSession() {
  // The world calls its services while it unloads its scenes, so these two leave it first; the
  // others leave it as they are destroyed.
  if (world_) {
    // Each is tested because open() can give up before making them, and the half-built session is
    // destroyed through here too.
    if (prefsService_) world_->removeService(*prefsService_);
    if (render_) world_->removeService(*render_);
  }
}

std::unique_ptr<GameSession> GameSession::open(const Options& options, std::ostream& err,
                                               int& status) {
  // Comes before the settings below, so that a reset can't undo them.
  resetStaticState();
  UIManager::ZombieMode = options.mode == "zombie";
  arena::setStartingWave(options.wave);
  arena::showDebugPanel(options.debugPanel);

  // The constructor is private, so std::make_unique can't call it.
  std::unique_ptr<GameSession> s(new GameSession());
  const std::filesystem::path folder = options.dataDir.empty()
                                           ? gl::Preferences::defaultFolder()
                                           : std::filesystem::path(options.dataDir);
  s->prefs_ = std::make_unique<gl::Preferences>(folder);

  // Broken content stops start-up with every problem named, before anything is built.
  try {
    s->assets_ = GameAssets::make(loadContent());
  } catch (const ContentError& e) {
    err << "gravelock: the game's content has problems:\n" << e.what() << "\n";
    status = 1;
    return nullptr;
  }

  s->world_ = std::make_unique<gl::World>(options.seed);
  gl::World& world = *s->world_;
  world.setPrefs(s->prefs_.get());
  registerScenes(world, s->assets_);
  s->firstScene_ = options.scene.empty() ? world.scenes().nameAt(0) : options.scene;
  // A negative index means an unknown name. The test needs the scenes registered above, and comes
  // before a window is opened for nothing.
  if (world.scenes().buildIndexOf(s->firstScene_) < 0) {
    err << "gravelock: there is no scene named '" << s->firstScene_ << "'. Scenes:";
    for (int i = 0; i < world.scenes().sceneCount(); ++i)
      err << " " << world.scenes().nameAt(i);
    err << "\n";
    status = 2;
    return nullptr;
  }

  // Where frames go: a PNG drawn off-screen, nowhere (headless), or the window.
  const bool capture = !options.screenshot.empty();
  std::unique_ptr<gl::RenderBackend> backend;
  // Tested before headless, so --headless together with --screenshot still draws its frame.
  if (capture) {
    backend = gl::RenderBackend::createSoftware(options.width, options.height);
    if (!backend) {
      err << "gravelock: couldn't make an off-screen frame for the screenshot\n";
      status = 1;
      return nullptr;
    }
  } else if (options.headless) {
    // Given a size even though nothing is drawn: the input's screen size is read back from the
    // renderer below.
    backend = gl::RenderBackend::createNone(options.width, options.height);
  } else {
    // Kept in the session before the backend is made from it, and declared above render_, so the
    // window outlives the renderer that draws to it.
    s->window_ = gl::Window::open("Gravelock", options.width, options.height);
    if (!s->window_) {
      err << "gravelock: no window could be opened; run with --headless on machines without a "
             "display\n";
      status = 1;
      return nullptr;
    }
    backend = gl::RenderBackend::createWindow(*s->window_);
  }
  s->render_ = std::make_unique<gl::RenderService>(std::move(backend));

  // These services join the world when made and leave it when destroyed.
  s->physics_ = std::make_unique<gl::PhysicsWorld>(world);
  const bool silent = options.headless || capture;
  s->audio_ = std::make_unique<gl::AudioService>(
      world,
      gl::AudioSettings{.output = silent ? gl::AudioOutput::Silent : gl::AudioOutput::Device});
  s->audio_->add(s->assets_->sounds);
  s->outside_ = std::make_unique<gl::OutsideServices>(world);
  AchievementManager::loadAtStart(world);

  s->input_ = std::make_unique<gl::Input>();
  s->input_->attach(world, s->window_.get());
  s->input_->setScreenSize(s->render_->width(), s->render_->height());
  s->ui_ = std::make_unique<gl::UiSystem>();
  s->ui_->attach(world);
  s->render_->addPass(*s->ui_);

  s->prefsService_ = std::make_unique<PreferencesService>(*s->prefs_);
  // These two are added to the world by hand, which is why the destructor removes them by hand.
  world.addService(*s->prefsService_);
  world.addService(*s->render_);
  return s;
}

void GameSession::start() {
  // open() has already checked that a scene of this name exists.
  world_->scenes().loadSceneNow(firstScene_);
  audio_->playMusic(assets_->sound(sound::kInGameMusic));
}

}  // namespace gravelock
