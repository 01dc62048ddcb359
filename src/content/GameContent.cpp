#include "content/GameContent.h"

#include <algorithm>
#include <future>
#include <utility>

#include "content/arena/ArenaScene.h"
#include "content/endscreens/EndScreens.h"
#include "content/gallery/GalleryScene.h"
#include "content/loading/LoadingScreen.h"
#include "content/sound/GameSoundList.h"
#include "content/uitest/UiTestScene.h"
#include "platform/runtime/World.h"

namespace gravelock {

GameAssets::GameAssets(ContentData data, art::SpriteAtlas sprites,
                       std::vector<std::shared_ptr<const gl::AudioClip>> clips)
    : content(std::move(data)), atlas(std::move(sprites)), sounds(std::move(clips)) {}

std::shared_ptr<const GameAssets> GameAssets::make(ContentData content, int threads) {
  // The two biggest jobs of start-up share nothing, so they run at the same time.
  auto sounds = std::async(std::launch::async, [threads] {
    return sound::renderGameSounds(threads > 0 ? std::max(1, threads / 2) : 0);
  });
  art::SpriteAtlas atlas(art::SpriteAtlas::kDefaultSeed, threads);
  return std::make_shared<const GameAssets>(std::move(content), std::move(atlas), sounds.get());
}

std::shared_ptr<const GameAssets> GameAssets::load() {
  return make(loadContent());
}

std::shared_ptr<const gl::AudioClip> GameAssets::sound(std::string_view name) const {
  for (const auto& clip : sounds)
    if (clip->name() == name) return clip;
  return nullptr;
}

void registerScenes(gl::World& world, std::shared_ptr<const GameAssets> assets) {
  // Each builder holds the assets, so they last as long as the scenes can be built.
  world.scenes().registerScene(arena::kSceneName,
                               [assets](gl::World& w) { arena::buildArena(w, *assets); });
  world.scenes().registerScene(gallery::kSceneName,
                               [assets](gl::World& w) { gallery::buildGallery(w, assets->atlas); });
  registerUiTestScene(world);
  // Laid over the arena by the character when a run ends.
  endscreens::registerEndScreens(world);
  // Between scenes: loads the one stored under "LevelToLoad".
  loading::registerLoadingScreen(world);
}

void registerScenes(gl::World& world) {
  registerScenes(world, GameAssets::load());
}

}  // namespace gravelock
