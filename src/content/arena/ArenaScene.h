// ArenaScene: builds the wave arena "GameMode" from the arena map and the game's assets — tiles,
// walls with colliders, spawn points, item places, the player, the following camera and the
// named objects the game's components attach to — and the templates its waves copy from.
#pragma once

#include <vector>

#include "content/arena/PlayerHud.h"
#include "content/arena/PlayerTemplate.h"
#include "platform/runtime/Ref.h"

namespace gl {
class GameObject;
class Transform;
class World;
}  // namespace gl

namespace gravelock {

struct GameAssets;

namespace arena {

// Names the game's components look objects up by.
inline constexpr const char* kSceneName = "GameMode";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kEnemySpawnLocations = "EnemySpawnLocations";
inline constexpr const char* kItemSpawnPos = "ItemSpawnPos";
// The wave director's object: the paid doors find it by this name.
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kItemSpawner = "ItemSpawner";
inline constexpr const char* kPlayerModel = "PlayerModel";
inline constexpr const char* kPlayersHUD = "PlayersHUD";
inline constexpr const char* kCameraRig = "CameraRig";
inline constexpr const char* kMainCamera = "Main Camera";

// The feet of a character stand this far below its sprite's pivot, where its shadow lies.
inline constexpr float kFeetDrop = 0.55f;

// What the builder made that the game's components are attached to.
struct ArenaObjects {
  gl::Ref<gl::GameObject> player;
  gl::Ref<gl::GameObject> aiming;       // the player's aiming pivot
  gl::Ref<gl::GameObject> bulletSpawn;  // the muzzle point under it
  PlayerObjects playerParts;
  PlayerTemplates playerTemplates;
  PlayerHud playerHud;
  std::vector<gl::Ref<gl::Transform>> enemySpawnLocations;
  gl::Ref<gl::Transform> itemSpawnPos;  // one child per place an item may be thrown in
  gl::Ref<gl::GameObject> gameManager;
  gl::Ref<gl::GameObject> itemSpawner;
  gl::Ref<gl::GameObject> playerModel;
  gl::Ref<gl::GameObject> playersHud;
  gl::Ref<gl::GameObject> camera;
};

// The scene's builder. Templates go to the world's template store the first time and are reused
// when the scene is built again.
ArenaObjects buildArena(gl::World& world, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
