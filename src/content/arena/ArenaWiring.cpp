/*
 * Turns the laid-out arena into a running game by adding behaviour components to its scene objects
 * and templates and filling them with the level's settings. Templates are finished first, because
 * the item spawner and the wave director are then handed lists looked up from those same
 * templates. The player comes next, and the character it yields is passed on to the rewards,
 * firearms, consumables and pickup texts. The wave director comes near the end, followed by the
 * screens that show its state. Two file-level settings, the starting wave and the debug panel's
 * visibility, must be set before the wiring runs, since it reads them once.
 */
#include "content/arena/ArenaWiring.h"

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ConsumablesWiring.h"
#include "content/arena/EnemyWiring.h"
#include "content/arena/FirearmsWiring.h"
#include "content/arena/PlayerHud.h"
#include "content/arena/PlayerTemplate.h"
#include "content/arena/WaveScreens.h"
#include "controls/EnableControls.h"
#include "controls/FlipSprite.h"
#include "difficulty/DebugScript.h"
#include "difficulty/PlayerModel.h"
#include "enemies/attackPlayer.h"
#include "platform/Log.h"
#include "platform/runtime/World.h"
#include "player/CharacterStats.h"
#include "player/WeaponManager.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemLifeSpan.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveHud.h"
#include "waves/WaveManager.h"

namespace gravelock::arena {
namespace {

int gStartingWave = 0;
bool gDebugPanelVisible = false;

// Looks names up in the template store and keeps their order and repeats. A name without a
// template, or whose template lacks attackPlayer, is dropped silently, so the list can be shorter
// than the names or empty. Called before the enemy behaviours are attached, it would miss them.
WaveManager::EnemyList enemyTemplates(gl::World& world, const std::vector<std::string>& names) {
  WaveManager::EnemyList out;
  for (const std::string& name : names)
    if (gl::GameObject* t = world.templates().find(enemyTemplateName(name)))
      if (auto* enemy = t->getComponent<attackPlayer>()) out.push_back(*enemy);
  return out;
}

// Each enemy's held weapon turns the right way up towards the player.
void flipEnemyWeapons(gl::World& world, const GameAssets& assets) {
  for (const Enemy& record : assets.content.enemies) {
    gl::GameObject* t = world.templates().find(enemyTemplateName(record.name));
    // A missing template gives null here, as does a template without that child path, and the
    // record is skipped. The component check below keeps a second visit to the same template from
    // adding a second flipper.
    gl::Transform* held = t ? t->transform().find("AimingGO/Weapon") : nullptr;
    if (held && !held->gameObject().getComponent<FlipSprite>())
      held->gameObject().addComponent<FlipSprite>();
  }
}

}  // namespace

void setStartingWave(int wave) {
  gStartingWave = wave;
}

void showDebugPanel(bool visible) {
  gDebugPanelVisible = visible;
}

void attachGameComponents(gl::World& world, const ArenaObjects& arena, const GameAssets& assets) {
  const ContentData& content = assets.content;
  // No tutorial here: every control gate opens, first of all the arena's first-frame calls.
  world.createObject("EnableControls").addComponent<EnableControls>();

  // Must precede the enemy lists built further down, which accept a template only by its
  // attackPlayer component.
  attachEnemyComponents(world, assets);
  flipEnemyWeapons(world, assets);
  ItemSpawner::ItemList items;
  for (const std::string& name : content.Items)
    if (gl::GameObject* t = world.templates().find(name)) {
      // A name listed twice gets one life span but two entries in the list.
      if (!t->getComponent<ItemLifeSpan>()) t->addComponent<ItemLifeSpan>();
      items.push_back(*t);
    }

  // A chosen starting wave is read by the director on its first frame, so the chooser comes
  // first in creation order.
  if (gStartingWave > 0) {
    // With a starting wave of 5 the chooser carries 5; with 0 or less none is created and the
    // level's CurrentWave stands.
    gl::GameObject& chooser = world.createObject("ChosenWaveHandler");
    chooser.addComponent<ChosenWaveHandler>().startingWave = gStartingWave;
  }

  if (gl::GameObject* holder = arena.playerModel.get()) {
    auto& model = holder->addComponent<PlayerModel>();
    model.timeTotal = content.level.playerModel.timeTotal;
    model.bulletTotal = content.level.playerModel.bulletTotal;
    model.Lives = content.level.playerModel.Lives;
  }

  // Without a player this whole block is skipped, HUD and pickups included, while the spawner and
  // waves are still wired.
  if (arena.player) {
    CharacterStats& character =
        attachPlayerComponents(arena.playerParts, arena.playerTemplates, assets);
    // The HUD first: the firearms' and consumables' panels go under it.
    if (WeaponManager* weapons = arena.player->getComponent<WeaponManager>())
      wirePlayerHud(arena.playerHud, character, *weapons);
    attachKillRewards(world, character, assets);
    attachFirearms(world, character, assets);
    attachConsumables(world, character, assets);
    attachPickupTexts(world, character, assets);
  }

  if (gl::GameObject* holder = arena.itemSpawner.get()) {
    auto& spawner = holder->addComponent<ItemSpawner>();
    spawner.Items = items;
    spawner.ItemSpawnPos = arena.itemSpawnPos;
  }

  gl::GameObject* manager = arena.gameManager.get();
  // Returning here leaves the player and item spawner attached, but no wave HUD, wave screens or
  // debug panel.
  if (!manager) {
    gl::log("Arena: no '" + std::string(kGameManager) + "' object; the waves can't run");
    return;
  }
  WaveManager& wm = manager->addComponent<WaveManager>();
  const auto& level = content.level.waveManager;
  wm.MaxEnemiesOnScreen = level.MaxEnemiesOnScreen;
  wm.maxEnemyDifficultyWeight = level.maxEnemyDifficultyWeight;
  wm.PlayerCount = level.PlayerCount;
  wm.SkipCountdown = level.SkipCountdown;
  wm.SpawnCount = level.SpawnCount;
  wm.CurrentWave = level.CurrentWave;
  // Riot sets count from 1 in the director and from 0 in the content: set 1 reads riotSets[0], set
  // 10 reads riotSets[9]. The content must therefore hold at least ten sets.
  for (int n = 1; n <= 10; ++n)
    wm.riotSet(n) = enemyTemplates(world, content.riotSets[static_cast<size_t>(n - 1)]);
  wm.ZombieEnemies = enemyTemplates(world, content.ZombieEnemies);
  wm.BruteEnemies = enemyTemplates(world, content.BruteEnemies);
  wm.BossEnemies = enemyTemplates(world, content.BossEnemies);
  wm.EnemySpawnLocations = arena.enemySpawnLocations;
  buildWaveHud(world, wm);
  buildWaveScreens(world, wm, assets);
  // The player model's panel: F3 shows and hides it, F4 evaluates now.
  attachDebugPanel(world, gDebugPanelVisible);
}

}  // namespace gravelock::arena
