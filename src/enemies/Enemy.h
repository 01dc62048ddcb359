// Enemy: the authored record of one enemy kind, its enumerations, and routing by record name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravelock {

enum class EnemyType {
  Normal = 0,
  Boss = 1,
  MiniBoss = 2,
  Dog = 3,
  Zombie = 4,
  StunWand = 5,
  Demolition = 6
};

enum class EnemyAttackType { Melee = 0, Gun = 1 };

struct Enemy {
  // The record's own name, not one of its fields: the routing below compares it letter for letter.
  std::string name;

  float CashToGive = 0.0f;
  float DifficultyWeight = 0.0f;
  EnemyType enemyType = EnemyType::Normal;
  EnemyAttackType enemyAttackType = EnemyAttackType::Melee;
  int Damage = 0;
  float Health = 0.0f;
  float MoveSpeed = 6.0f;
  float ShootRate = 0.0f;
  float AttackDistance = 0.0f;
  float reloadtime = 0.0f;
  float AimSpeed = 0.0f;
  int bulletsinclip = 0;
  // Names, resolved later by content against the templates, sprite atlas and sounds ("": none).
  std::string bulletTemplate;
  std::vector<std::string> EnemySprite;
  std::string BulletSprite;
  bool AllowWeaponDrop = false;
  std::string WeaponToSpawn;
  std::string BulletCasing;
  std::string AttackSound;
  std::string DroppedItem;
};

inline constexpr std::array<std::string_view, 7> kEnemyTypeNames = {
    "Normal", "Boss", "MiniBoss", "Dog", "Zombie", "StunWand", "Demolition"};
inline constexpr std::array<std::string_view, 2> kEnemyAttackTypeNames = {"Melee", "Gun"};

std::string_view enemyTypeName(EnemyType type);
std::optional<EnemyType> enemyTypeFromName(std::string_view name);
std::string_view enemyAttackTypeName(EnemyAttackType type);
std::optional<EnemyAttackType> enemyAttackTypeFromName(std::string_view name);

// The gun volley routine of `attackPlayer` that a record's name selects.
enum class EnemyVolley {
  None,
  PistolAttack,
  ShotgunAttack,
  MachineGunAttack,
  GrenadeAttack,
  SniperAttack,
  MiniGunAttack
};

std::string_view enemyVolleyName(EnemyVolley volley);
// Used only when the record's attack type is `Gun`; an unrouted name fires nothing.
EnemyVolley volleyFor(std::string_view recordName);
// Every volley but the grenade throw leaves from the muzzle and spawns a casing.
bool firesFromMuzzle(EnemyVolley volley);
// Whether the enemy's melee weapon is set up at spawn (by name, or for any `Dog`).
bool setsUpMeleeWeapon(const Enemy& record);
// The muzzle rule: none for melee records, `Demolition` kinds and three named records.
bool hasMuzzle(const Enemy& record);
// Every record name the routing compares against; the level must define each one.
const std::vector<std::string_view>& routedRecordNames();

}  // namespace gravelock
