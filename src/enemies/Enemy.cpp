/*
 * Works out from an enemy record how it attacks, and converts the enumerations to and from their
 * names. One table, searched by exact name, feeds the volley choice, the melee set-up and the list
 * of routed names. The muzzle rule names its exceptions separately, so a new record may need a
 * change in both.
 */
#include "enemies/Enemy.h"

#include <algorithm>

namespace gravelock {

namespace {

struct Route {
  std::string_view name;
  EnemyVolley volley;
  bool meleeWeapon;
};

// Record name -> volley and melee set-up, exactly as attackPlayer routes them.
constexpr std::array<Route, 13> kRoutes = {{
    {"StandardGuard", EnemyVolley::PistolAttack, false},
    {"StandardGuardBrute", EnemyVolley::PistolAttack, true},
    {"StandardGuardMelee", EnemyVolley::None, true},
    {"Riot", EnemyVolley::None, true},
    {"RiotStun", EnemyVolley::None, true},
    {"RiotBrute", EnemyVolley::None, false},
    {"Captain", EnemyVolley::ShotgunAttack, false},
    {"CaptainBrute", EnemyVolley::ShotgunAttack, false},
    {"Swat", EnemyVolley::MachineGunAttack, false},
    {"SwatBrute", EnemyVolley::MachineGunAttack, false},
    {"SwatDemolition", EnemyVolley::GrenadeAttack, false},
    {"Sniper", EnemyVolley::SniperAttack, false},
    {"Warden", EnemyVolley::MiniGunAttack, false},
}};

// Indexed by the enumerator's value, so the order must follow EnemyVolley.
constexpr std::array<std::string_view, 7> kVolleyNames = {
    "none",          "PistolAttack", "ShotgunAttack", "MachineGunAttack",
    "GrenadeAttack", "SniperAttack", "MiniGunAttack"};

const Route* findRoute(std::string_view name) {
  for (const Route& route : kRoutes) {
    if (route.name == name) return &route;
  }
  return nullptr;
}

// The index found becomes the enumerator, so names must stand in value order from 0: "Dog" is at
// index 3 and gives EnemyType::Dog. An unknown name gives nullopt.
template <class E, std::size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<E>(it - names.begin());
}

}  // namespace

std::string_view enemyTypeName(EnemyType type) {
  return kEnemyTypeNames.at(static_cast<std::size_t>(type));
}

std::optional<EnemyType> enemyTypeFromName(std::string_view name) {
  return fromName<EnemyType>(kEnemyTypeNames, name);
}

std::string_view enemyAttackTypeName(EnemyAttackType type) {
  return kEnemyAttackTypeNames.at(static_cast<std::size_t>(type));
}

std::optional<EnemyAttackType> enemyAttackTypeFromName(std::string_view name) {
  return fromName<EnemyAttackType>(kEnemyAttackTypeNames, name);
}

std::string_view enemyVolleyName(EnemyVolley volley) {
  return kVolleyNames.at(static_cast<std::size_t>(volley));
}

EnemyVolley volleyFor(std::string_view recordName) {
  const Route* route = findRoute(recordName);
  return route ? route->volley : EnemyVolley::None;
}

bool firesFromMuzzle(EnemyVolley volley) {
  return volley != EnemyVolley::None && volley != EnemyVolley::GrenadeAttack;
}

// Dog is decided before the lookup, so a dog needs no table row.
bool setsUpMeleeWeapon(const Enemy& record) {
  if (record.enemyType == EnemyType::Dog) return true;
  const Route* route = findRoute(record.name);
  return route && route->meleeWeapon;
}

// Does not consult the volley table: "SwatDemolition" is refused by name even if its type is
// Normal, while a Gun record of type Normal with an unrouted name has a muzzle though volleyFor
// gives None.
bool hasMuzzle(const Enemy& record) {
  if (record.enemyAttackType == EnemyAttackType::Melee) return false;
  if (record.enemyType == EnemyType::Demolition) return false;
  return record.name != "StandardGuardBrute" && record.name != "SwatDemolition" &&
         record.name != "RiotBrute";
}

const std::vector<std::string_view>& routedRecordNames() {
  // Built once, on the first call; the views point at string literals, so they stay valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Route& route : kRoutes)
      all.push_back(route.name);
    return all;
  }();
  return names;
}

}  // namespace gravelock
