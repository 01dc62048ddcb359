// PlayerTemplate: the inmate as he stands in the arena — body, hands, weapons, aim and the
// effects he shows — the short-lived objects he spawns, and the game components that make him
// play.
#pragma once

#include <array>

#include "platform/math/Vec2.h"
#include "platform/runtime/Ref.h"
#include "player/CharacterStats.h"

namespace gl {
class GameObject;
class World;
}  // namespace gl

namespace gravelock {

struct GameAssets;
class WeaponManager;

namespace arena {

// Names of the player's objects and templates.
inline constexpr const char* kWeaponHolder = "WeaponHolder";
inline constexpr const char* kPlayerCanvas = "PlayerCanvas";
inline constexpr const char* kDodgeHorizontal = "DodgeHorizontal";
inline constexpr const char* kHitText = "HitText";
inline constexpr const char* kImpactSound = "ImpactSound";
inline constexpr const char* kMeleeHit = "MeleeHit";

// Walking: the stick's force pushes against the body's damping, and these make the two meet at
// the character's own speed (the walk reaches MoveSpeed, the powder's double step twice that).
inline constexpr float kPlayerDamping = 8.0f;
inline constexpr float kPlayerMass = 1.0f;
inline constexpr float kPlayerMaxVelocity = 15.0f;

// The player's scene objects, as the builder made them.
struct PlayerObjects {
  gl::Ref<gl::GameObject> root;
  gl::Ref<gl::GameObject> DyingGO;   // the pivot the dying body tilts about
  gl::Ref<gl::GameObject> SpriteGO;  // the body, under DyingGO
  gl::Ref<gl::GameObject> AimingGO;
  // AimingGO's first child: the slots in `Weapon` order, then the aim marker.
  gl::Ref<gl::GameObject> weaponHolder;
  std::array<gl::Ref<gl::GameObject>, CharacterStats::kWeaponCount> slots;
  gl::Ref<gl::GameObject> Aiming;
  gl::Ref<gl::GameObject> bulletSpawn;
  gl::Ref<gl::GameObject> RevolverSecondGun;
  gl::Ref<gl::GameObject> Shadow;
  gl::Ref<gl::GameObject> BloodSplat;
  gl::Ref<gl::GameObject> BloodPool;
  gl::Ref<gl::GameObject> PlayerCanvas;  // a world-space canvas above the head
};

// The player's templates in the world's template store.
struct PlayerTemplates {
  gl::Ref<gl::GameObject> DodgeHorizontal;  // the dust puff of a dodge and of walking
  // A floating number, a text element inside, for the world canvas over a hit enemy.
  gl::Ref<gl::GameObject> hittext;
  gl::Ref<gl::GameObject> ImpactSound;  // an audio source that plays one clip
  gl::Ref<gl::GameObject> Hit;          // the spark of a melee hit
};

// The body of the chosen inmate at a world position: tagged "Player", on the layer "Player".
PlayerObjects buildPlayer(gl::World& world, const GameAssets& assets, gl::Vec2 at, int inmate);

// Made the first time, found again when the scene is built again.
PlayerTemplates buildPlayerTemplates(gl::World& world, const GameAssets& assets);

// The character and its weapon manager on the body, with the level's values and every object,
// template, sprite and sound they use; the melee weapons, fists, pick-up flags and sprite flips
// on the slots. Call it while the scene is still inactive.
CharacterStats& attachPlayerComponents(const PlayerObjects& player,
                                       const PlayerTemplates& templates, const GameAssets& assets);

}  // namespace arena
}  // namespace gravelock
