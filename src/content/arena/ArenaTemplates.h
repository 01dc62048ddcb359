// ArenaTemplates: the object templates the arena's waves copy — an enemy for every record, the
// enemy projectiles, the blast, hit effects, spent casings and a pickup for every floor item.
//
// An enemy template is laid out as its behaviour expects, children in this order:
//   WorldCanvas      world-space canvas (first child); its first child is the HealthBar
//   DyingGO          pivot at the feet that tilts while dying; its first child is the Body
//     Body           the body sprite with the walk and hurt animator, a trigger tagged
//                    "enemytarget" that blasts look for; a dog's Tail under it
//   Shadow, BloodSplat (hidden), BossIcon (bosses, hidden)
//   AimingGO         the aiming pivot; its Weapon holds a melee weapon or, for guns, the
//                    MuzzleFlash and the Muzzle as its first and second children
// EnemyWiring puts the game's components on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "enemies/Enemy.h"

namespace gl {
class World;
}

namespace gravelock {

struct GameAssets;

namespace arena {

// Templates that no record names but the enemies' projectiles and weapons use.
inline constexpr const char* kEnemyBulletImpact = "EnemyBulletImpact";
inline constexpr const char* kGrenadeBlast = "GrenadeBlast";
inline constexpr const char* kEnemyMeleeHit = "EnemyMeleeHit";

// Names of the enemy template's children, as the wiring finds them.
inline constexpr const char* kWorldCanvas = "WorldCanvas";
inline constexpr const char* kHealthBar = "HealthBar";
inline constexpr const char* kDyingGO = "DyingGO";
inline constexpr const char* kBody = "Body";
inline constexpr const char* kTail = "Tail";
inline constexpr const char* kShadow = "Shadow";
inline constexpr const char* kBloodSplat = "BloodSplat";
inline constexpr const char* kBossIcon = "BossIcon";
inline constexpr const char* kAimingGO = "AimingGO";
inline constexpr const char* kWeapon = "Weapon";
inline constexpr const char* kMuzzleFlash = "MuzzleFlash";
inline constexpr const char* kMuzzle = "Muzzle";

// Makes every template the content names, and a few more the game's kinds need, unless the
// store already holds one of that name.
void buildTemplates(gl::World& world, const GameAssets& assets);

// The sprite a template of this kind draws; "" for none.
std::string pickupSprite(std::string_view floorItemTag);
std::string_view casingSprite(std::string_view casingTemplate);
// Every spent-casing template: one per firearm of the player's, and those enemy records name.
std::vector<std::string_view> casingTemplateNames();
// What an enemy of the record holds in its hand: its gun, baton, knife or stun wand; "" for
// the enemies that fight with what they are (dogs' jaws, zombies' hands).
std::string_view enemyWeaponSprite(const Enemy& record);

// The layer of the enemies' body triggers, the "enemytarget"s blasts look for. It meets what
// "Default" meets except the enemies and their body triggers: nothing listens to those pairs, and
// in a crowd of zombies they were most of the physics contacts, whose cost grows with the square
// of the crowd.
inline constexpr int kEnemyTargetLayer = 8;
inline constexpr const char* kEnemyTargetLayerName = "EnemyTarget";

// The physics layer of that name in the world's physics service, or in the arena's layers when
// the world has none (a headless build without physics still gets the right numbers).
int physicsLayer(const gl::World& world, std::string_view name);

}  // namespace arena
}  // namespace gravelock
