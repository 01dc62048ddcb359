// Registers the game's scenes, in build order, with the assets they are built from.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/art/SpriteAtlas.h"
#include "content/data/ContentData.h"
#include "platform/audio/AudioClip.h"

namespace gl {
class World;
}

namespace gravelock {

// What the game makes once at start-up and keeps for its whole life: the level's tables, every
// sprite and every sound. Scene builders and the templates they make point into it, so it must
// outlive every world it builds.
struct GameAssets {
  ContentData content;
  art::SpriteAtlas atlas;
  // Every sound effect, then the four music loops; see content/sound/GameSoundList.h.
  std::vector<std::shared_ptr<const gl::AudioClip>> sounds;

  // Draws the atlas and synthesises the sounds side by side. threads 0 uses the machine's
  // cores; the pixels and samples are the same for any count.
  static std::shared_ptr<const GameAssets> make(ContentData content, int threads = 0);
  // Loads and checks the content first; throws ContentError as loadContent does.
  static std::shared_ptr<const GameAssets> load();

  // nullptr for a name the game doesn't have.
  std::shared_ptr<const gl::AudioClip> sound(std::string_view name) const;

  GameAssets(ContentData data, art::SpriteAtlas sprites,
             std::vector<std::shared_ptr<const gl::AudioClip>> clips);
};

// "GameMode" (the wave arena; first, so the game opens on it until the menus exist), "Gallery"
// (every sprite with its name), "UITest", the end-of-run panels "DeathScreen" and "RateMe", and
// "LoadingScreen". The builders share the assets.
void registerScenes(gl::World& world, std::shared_ptr<const GameAssets> assets);
// The same, making the assets itself (and throwing ContentError for broken content).
void registerScenes(gl::World& world);

}  // namespace gravelock
