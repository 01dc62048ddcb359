// Every sprite, sound and template the content data names exists: in the atlas, in the sound list
// (and among the clips made from it), and in the template store once "GameMode" is built. And
// nothing the arena and its templates draw is without its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/sound/GameSoundList.h"
#include "platform/render/SpriteRenderer.h"

namespace gltest {
namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names)
    out += (out.empty() ? "" : ", ") + n;
  return out;
}

TEST(ContentNames, EverySpriteTheContentNamesIsInTheAtlas) {
  const gravelock::GameAssets& assets = *gameAssets();
  const auto& have = assets.atlas.names();
  std::vector<std::string> missing;
  for (const std::string& name : gravelock::referencedNames(assets.content).sprites)
    if (!std::binary_search(have.begin(), have.end(), name)) missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << "not in the atlas: " << joined(missing);
}

TEST(ContentNames, EverySoundTheContentNamesIsInTheSoundList) {
  const gravelock::GameAssets& assets = *gameAssets();
  std::vector<std::string> missing;
  for (const std::string& name : gravelock::referencedNames(assets.content).sounds)
    if (!gravelock::sound::findEffect(name) || !assets.sound(name)) missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << "no such sound: " << joined(missing);
  // The lists components index into are made into clips too.
  for (std::string_view name : gravelock::sound::kFireSounds)
    EXPECT_NE(assets.sound(name), nullptr) << name;
  for (std::string_view name : gravelock::sound::kImpactSounds)
    EXPECT_NE(assets.sound(name), nullptr) << name;
  EXPECT_NE(assets.sound(gravelock::sound::kInGameMusic), nullptr);
}

TEST(ContentNames, EveryTemplateTheContentNamesExistsOnceTheArenaIsBuilt) {
  ArenaWorld arena;
  arena.load(gravelock::arena::kSceneName);
  std::vector<std::string> missing;
  for (const std::string& name : gravelock::referencedNames(gameAssets()->content).templates) {
    const gl::GameObject* t = arena.world.templates().find(name);
    if (!t) {
      missing.push_back(name);
      continue;
    }
    EXPECT_TRUE(t->isTemplate()) << name;
    EXPECT_FALSE(t->activeInHierarchy()) << name << ": templates are never active";
  }
  EXPECT_TRUE(missing.empty()) << "no such template: " << joined(missing);

  // Building the scene again (a restart) reuses the templates instead of adding copies.
  const size_t templates = arena.world.templates().size();
  arena.load(gravelock::arena::kSceneName);
  EXPECT_EQ(arena.world.templates().size(), templates);
}

// A renderer with no sprite is a name the atlas doesn't have; the arena's own names (tiles, the
// player's inmate, shadows, held weapons, pickups, casings) are checked this way.
TEST(ContentNames, NothingTheArenaDrawsIsMissingItsPicture) {
  ArenaWorld arena;
  arena.load(gravelock::arena::kSceneName);
  std::vector<gl::SpriteRenderer*> renderers;
  arena.world.findObjectsOfType(renderers);
  ASSERT_GT(renderers.size(), 1000u);
  std::vector<std::string> blank;
  for (const gl::SpriteRenderer* r : renderers)
    if (!r->sprite()) blank.push_back(r->gameObject().name());

  struct Visit {
    const gl::GameObject* object;
    std::string path;
  };
  std::vector<Visit> stack;
  for (const std::string& name : gravelock::referencedNames(gameAssets()->content).templates)
    if (const gl::GameObject* t = arena.world.templates().find(name)) stack.push_back({t, name});
  for (const char* name : {"Pickup_Cigs", "Pickup_Knife", "Casing_Sniper", "Casing_Cannon"})
    if (const gl::GameObject* t = arena.world.templates().find(name)) stack.push_back({t, name});
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    const auto* r = v.object->getComponent<gl::SpriteRenderer>();
    if (r && !r->sprite()) blank.push_back(v.path);
    for (const gl::Transform* child : v.object->transform().children())
      stack.push_back({&child->gameObject(), v.path + "/" + child->gameObject().name()});
  }
  EXPECT_TRUE(blank.empty()) << "drawn without a sprite: " << joined(blank);
}

}  // namespace
}  // namespace gltest
