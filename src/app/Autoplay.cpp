#include "app/Autoplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaScene.h"
#include "enemies/attackPlayer.h"
#include "platform/input/Input.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "records/WeaponPurchases.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

// Its stream differs from the world's even when both start from the same command-line seed.
constexpr uint64_t kSeedSalt = 0x9E3779B97F4A7C15ull;
// Steps along a line tested for walls, in units: well under a cell.
constexpr float kLineStep = 0.25f;
// How far along the way round it looks for a cell it can walk to in a straight line.
constexpr int kLookAhead = 6;
// Ways it weighs when backing off, and how far along each it looks for walls.
constexpr int kRetreatWays = 16;
constexpr float kRetreatProbe = 1.0f;
constexpr int kRetreatLook = 4;
// Moving less than this in a frame while walking counts as stuck; so many such frames in a row
// send it sideways for a while.
constexpr float kStuckStep = 0.005f;
constexpr int kStuckFrames = 30;
constexpr int kUnstickFrames = 40;

using arena::ArenaMap;
using arena::Cell;

int indexOf(const ArenaMap& map, Cell c) {
  return c.y * map.width() + c.x;
}
Cell cellOf(const ArenaMap& map, int index) {
  return {index % map.width(), index / map.width()};
}

// Whether a body of the inmate's width can walk from a to b without touching a wall: a disc
// tested at short steps along the line. Its radius is a hair under half a cell, so walking
// from one cell's centre to the next beside a wall counts as clear.
bool clearLine(const ArenaMap& map, gl::Vec2 a, gl::Vec2 b) {
  constexpr float r = Autoplay::kBodyRadius * 0.98f;
  constexpr float d = r * 0.70710678f;
  static constexpr gl::Vec2 kRim[] = {{0.0f, 0.0f}, {r, 0.0f}, {-r, 0.0f}, {0.0f, r}, {0.0f, -r},
                                      {d, d},       {d, -d},   {-d, d},    {-d, -d}};
  const gl::Vec2 along = b - a;
  const int steps = static_cast<int>(along.length() / kLineStep) + 1;
  for (int i = 0; i <= steps; ++i) {
    const gl::Vec2 p = a + along * (static_cast<float>(i) / static_cast<float>(steps));
    for (const gl::Vec2 offset : kRim)
      if (map.solid(map.cellAt(p + offset))) return false;
  }
  return true;
}

using Weapon = CharacterStats::Weapon;

constexpr const char* kPistolItem =
    arena::kStoreItemButtons[static_cast<size_t>(WeaponPurchases::Weapon::Pistol)];
constexpr const char* kPillsItem =
    arena::kStoreItemButtons[static_cast<size_t>(WeaponPurchases::Weapon::Pills)];

bool owns(const CharacterStats& player, Weapon w) {
  switch (w) {
    case Weapon::Pistol:
      return player.ShowPistol;
    case Weapon::MachineGun:
      return player.ShowMachineGun;
    case Weapon::Shotgun:
      return player.ShowShotgun;
    case Weapon::Sniper:
      return player.ShowSniper;
    case Weapon::Minigun:
      return player.ShowMinigun;
    default:
      return false;
  }
}

// Shots left in the clip and the reserve of a firearm that uses ammunition; -1 for a kind that
// needs none.
int roundsOf(const CharacterStats& player, Weapon w) {
  const AmmoScript* a = player.ammoScript.get();
  if (!a || player.Special) return -1;
  switch (w) {
    case Weapon::Pistol:
      return a->PistolClipLeft + a->PistolMaxAmmo;
    case Weapon::MachineGun:
      return a->MachineGunClipLeft + a->MachineGunMaxAmmo;
    case Weapon::Shotgun:
      return a->ShotgunClipLeft + a->ShotgunMaxAmmo;
    case Weapon::Sniper:
      return a->SniperClipLeft + a->SniperMaxAmmo;
    case Weapon::Minigun:
      return a->MinigunClipLeft + a->MinigunMaxAmmo;
    default:
      return -1;
  }
}

bool loadedFirearmOwned(const CharacterStats& player) {
  for (const Weapon w :
       {Weapon::Pistol, Weapon::MachineGun, Weapon::Shotgun, Weapon::Sniper, Weapon::Minigun})
    if (owns(player, w) && roundsOf(player, w) > 0) return true;
  return false;
}

// Whether a shot from a flies to b: only the line itself must miss the walls.
bool clearShot(const ArenaMap& map, gl::Vec2 a, gl::Vec2 b) {
  const gl::Vec2 along = b - a;
  const int steps = static_cast<int>(along.length() / kLineStep) + 1;
  for (int i = 0; i <= steps; ++i)
    if (map.solid(map.cellAt(a + along * (static_cast<float>(i) / static_cast<float>(steps)))))
      return false;
  return true;
}

}  // namespace

Autoplay::Autoplay(std::string style, uint64_t seed)
    : style_(std::move(style)), random_(seed ^ kSeedSalt) {
  assert(std::find(std::begin(kAutoplayStyles), std::end(kAutoplayStyles), style_) !=
             std::end(kAutoplayStyles) &&
         "the command line lets only known styles through");
}

void Autoplay::beforeFrame(const gl::World& world, gl::Input& input, const gl::UiSystem& ui) {
  // A click is a press and a release on the control, in two frames: the UI clicks on release.
  if (pointerDown_) {
    input.injectPointer(pointerAt_, false);
    pointerDown_ = false;
    ++presses_;
    pressPause_ = kPressPause;
    action_ = Action::Press;
    return;
  }
  if (pressPause_ > 0) --pressPause_;

  if (const Control control = openControl(world, ui); control.object) {
    releaseAll(input);
    action_ = Action::Press;
    if (pressPause_ > 0 || !control.located) return;
    // The store's items are bought one click at a time before it is closed.
    if (control.object->name() == arena::kStoreCloseButton)
      if (const Control item = storeChoice(world, ui); item.object) {
        if (item.object->name() == kPistolItem) ++pistolClicks_;
        ++buys_;
        press(input, item);
        return;
      }
    pistolClicks_ = 0;
    press(input, control);
    return;
  }
  // Some other window (the pause panel, a dialog) owns the input: nothing to do but wait.
  if (input.overlayOpen()) {
    releaseAll(input);
    action_ = Action::Idle;
    return;
  }
  fight(input);
}

Autoplay::Control Autoplay::openControl(const gl::World& world, const gl::UiSystem& ui) const {
  for (const char* name : kWindowControls)
    if (const Control control = locate(world, ui, name); control.object) return control;
  return {};
}

Autoplay::Control Autoplay::locate(const gl::World& world, const gl::UiSystem& ui,
                                   const char* name) const {
  const gl::GameObject* object = world.find(name);
  if (!object || !object->activeInHierarchy()) return {};
  const gl::Button* button = object->getComponent<gl::Button>();
  if (!button || !button->isInteractable()) return {};
  // Where the last layout put it. A window opened during the last frame isn't laid out until
  // the next frame's input is read: it is found but not yet clickable.
  Control control{object, false, {}};
  for (const gl::UiNode& node : ui.nodes())
    if (node.object == object && node.inModal && node.blocksRaycasts && node.interactable &&
        node.screen.w > 0.0f && node.screen.h > 0.0f) {
      control.located = true;
      control.screen = node.screen.center();
    }
  return control;
}

// A pistol keeps the enemies at arm's length, so it comes first; once owned, one load of its
// ammunition a visit keeps it firing; pills then turn spare cash into health.
Autoplay::Control Autoplay::storeChoice(const gl::World& world, const gl::UiSystem& ui) const {
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player || player->Special) return {};
  const auto buyable = [&](const char* name) -> Control {
    const Control item = locate(world, ui, name);
    const WeaponPurchases* p = item.object ? item.object->getComponent<WeaponPurchases>() : nullptr;
    if (!item.located || !p || !p->affordable()) return {};
    if (WeaponPurchases::isConsumable(p->whichWeapon) &&
        p->heldCount() > WeaponPurchases::kMostHeldToBuy)
      return {};
    return item;
  };
  if (pistolClicks_ == 0 || (!player->ShowPistol && pistolClicks_ < 2))
    if (const Control pistol = buyable(kPistolItem); pistol.object) return pistol;
  return buyable(kPillsItem);
}

void Autoplay::press(gl::Input& input, const Control& control) {
  pointerAt_ = control.screen;
  input.injectPointer(pointerAt_, true);
  pointerDown_ = true;
}

void Autoplay::fight(gl::Input& input) {
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player || player->Dead || !player->gameObject().activeInHierarchy()) {
    releaseAll(input);
    action_ = Action::Idle;
    return;
  }
  const gl::Vec2 here = player->transform().position();
  // The arena's walls are level data the bot may read; elsewhere it walks straight.
  const gl::Scene* scene = player->gameObject().scene();
  const ArenaMap* map = scene && scene->name() == arena::kSceneName ? &arena::gameArena() : nullptr;

  // The nearest enemy in play; those waiting hidden beyond the cap on visible enemies, and the
  // dying, are not. One standing on open floor comes first: one beyond the walls can't be
  // reached, and walking at it would leave the others free to hit.
  const attackPlayer* nearest = nullptr;
  float distance = std::numeric_limits<float>::max();
  bool reachable = false;
  int crowd = 0;
  enemyAt_.clear();
  if (const WaveManager* director = WaveManager::WM.get())
    for (const auto& handle : director->EnemiesSpawned) {
      const attackPlayer* enemy = handle.get();
      if (!enemy || enemy->Dead || !enemy->gameObject().activeInHierarchy()) continue;
      const gl::Vec2 at = enemy->transform().position();
      enemyAt_.push_back(at);
      const Cell cell = map ? map->cellAt(at) : Cell{};
      const bool open = !map || (map->inside(cell) && !map->solid(cell));
      const float d = (at - here).length();
      if (d <= kCrowdRange) ++crowd;
      if ((open && !reachable) || (open == reachable && d < distance)) {
        distance = d;
        nearest = enemy;
        reachable = open;
      }
    }

  const bool hurt = player->HealthStarting > 0.0f;
  const float share = hurt ? player->Health / player->HealthStarting : 1.0f;

  // Pills the moment health runs low: a press is one frame down, then up again.
  if (pillsPause_ > 0) --pillsPause_;
  bool pillsNow = false;
  if (pillsDown_) {
    pillsDown_ = false;
  } else if (pillsPause_ == 0 && share < kPillsHealth && DPadButtons::Pills > 0) {
    pillsNow = pillsDown_ = true;
    pillsPause_ = kPillsPause;
    ++pills_;
  }
  input.inject(gl::InputButton::Consumable2, pillsNow);

  // A loaded gun beats fists; an emptied one is put away for them. The shoulder button cycles
  // through what the inmate owns.
  const bool melee = CharacterStats::isMelee(player->TypeofWeapon);
  const int rounds = roundsOf(*player, player->TypeofWeapon);
  if (switchPause_ > 0) --switchPause_;
  bool switchNow = false;
  if (switchDown_) {
    switchDown_ = false;
  } else if (switchPause_ == 0 && !player->Special &&
             ((melee && loadedFirearmOwned(*player)) || (!melee && rounds == 0))) {
    switchNow = switchDown_ = true;
    switchPause_ = kButtonPause;
    ++switches_;
  }
  input.inject(gl::InputButton::RB, switchNow);

  if (!nearest) {
    input.injectStick(gl::Stick::Walk, {});
    input.injectStick(gl::Stick::Aim, {});
    input.inject(gl::InputButton::Dodge, false);
    action_ = Action::Idle;
    return;
  }

  target_ = nearest->transform().position();
  const gl::Vec2 toward = distance > 0.0f ? (target_ - here) / distance : gl::Vec2{0.0f, 1.0f};
  gl::Vec2 walk;
  gl::Vec2 aim;
  if (!melee) {
    // Shots stop at walls: it fires only along an open line, and otherwise walks round to one.
    // Off the walls' map the line can't be judged: it shoots and lets the walls decide.
    const bool seen = !map || !reachable || clearShot(*map, here, target_);
    if (seen && distance <= kFireRange) aim = toward;
    if (!seen || distance > kKeepFar)
      walk = walkDirection(map, here, target_);
    else if (distance < kKeepNear)
      walk = retreatDirection(map, here);
    action_ = aim.length() > 0.0f    ? Action::Shoot
              : walk.length() > 0.0f ? Action::Walk
                                     : Action::Idle;
  } else if (share < kRetreatHealth && crowd >= kCrowd) {
    // Hurt and outnumbered, trading blows loses: it backs off, still swinging at the nearest.
    walk = retreatDirection(map, here);
    if (distance <= kAimRange) aim = toward;
    action_ = Action::Retreat;
  } else {
    walk = distance > kPunchReach ? walkDirection(map, here, target_) : gl::Vec2{};
    // Analog aiming: the aim stick aims and fires at once, so holding it swings the fists.
    if (distance <= kAimRange) aim = toward;
    action_ = aim.length() > 0.0f ? Action::Punch : Action::Walk;
  }

  // Walking yet not moving: the body is caught on something the walls' map doesn't show. A
  // dodge carries the inmate past whatever holds it, so it dodges the way it meant to walk;
  // short of stamina it walks across for a while, to one side or the other.
  bool dodge = false;
  if (unstick_ > 0) {
    --unstick_;
    walk = unstickWay_;
  } else if (walk.length() > 0.0f && (here - lastAt_).length() < kStuckStep) {
    if (++stuckFrames_ >= kStuckFrames) {
      stuckFrames_ = 0;
      if (player->Stamina >= CharacterStats::kDodgeCost) {
        dodge = true;
      } else {
        unstick_ = kUnstickFrames;
        const bool left = random_.range(0, 2) == 0;
        unstickWay_ = left ? gl::Vec2{-walk.y, walk.x} : gl::Vec2{walk.y, -walk.x};
        walk = unstickWay_;
      }
    }
  } else {
    stuckFrames_ = 0;
  }
  lastAt_ = here;

  // Hurt and crowded: now and then a dodge to one side, which leaves the blow behind.
  const bool low = hurt && share < kLowHealth;
  if (low && distance <= kDodgeRange && player->Stamina >= CharacterStats::kDodgeCost) {
    const bool now = random_.range(0, kDodgeOdds) == 0;
    if (now) {
      const bool left = random_.range(0, 2) == 0;
      walk = left ? gl::Vec2{-toward.y, toward.x} : gl::Vec2{toward.y, -toward.x};
      dodge = true;
      ++dodges_;
    }
  }

  input.injectStick(gl::Stick::Walk, walk);
  input.injectStick(gl::Stick::Aim, aim);
  input.inject(gl::InputButton::Dodge, dodge);
}

// Each way is scored by how squarely it leads away from the enemies, the near ones weighing
// most, and by how much open floor lies along it, so the inmate is not backed into a corner.
gl::Vec2 Autoplay::retreatDirection(const ArenaMap* map, gl::Vec2 from) const {
  gl::Vec2 best;
  float bestScore = -std::numeric_limits<float>::max();
  for (int k = 0; k < kRetreatWays; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(kRetreatWays);
    const gl::Vec2 way{std::cos(angle), std::sin(angle)};
    int open = 0;
    if (map)
      while (open < kRetreatLook &&
             clearLine(*map, from, from + way * (kRetreatProbe * static_cast<float>(open + 1))))
        ++open;
    else
      open = kRetreatLook;
    if (open == 0) continue;
    float score = 0.5f * static_cast<float>(open) / static_cast<float>(kRetreatLook);
    for (const gl::Vec2 at : enemyAt_) {
      const gl::Vec2 away = from - at;
      const float d = away.length();
      if (d <= 0.0f) continue;
      score += gl::dot(way, away / d) / std::max(d, 1.0f);
    }
    if (score > bestScore) {
      bestScore = score;
      best = way;
    }
  }
  return best;
}

gl::Vec2 Autoplay::walkDirection(const ArenaMap* map, gl::Vec2 from, gl::Vec2 to) {
  const auto towards = [from](gl::Vec2 point) {
    const gl::Vec2 d = point - from;
    const float length = d.length();
    return length > 0.0f ? d / length : gl::Vec2{};
  };
  if (!map || clearLine(*map, from, to)) return towards(to);
  const Cell start = map->cellAt(from), goal = map->cellAt(to);
  if (!map->inside(start) || !map->inside(goal)) return towards(to);
  const int here = indexOf(*map, start), there = indexOf(*map, goal);
  if (!searchWay(*map, here, there)) return towards(to);
  // Cuts the corners of the way round: the furthest of its next cells in a straight line. When
  // not even the first is (the inmate stands off its cell's centre, by a corner), it steps back
  // to the centre of its own cell first.
  gl::Vec2 aim = map->centre(start);
  for (int k = 0, step = here; k < kLookAhead && step != there; ++k) {
    step = next_[static_cast<size_t>(step)];
    const gl::Vec2 centre = map->centre(cellOf(*map, step));
    if (!clearLine(*map, from, centre)) break;
    aim = centre;
  }
  return towards(aim);
}

// A breadth-first search back from the goal, until it reaches the start: then every cell on the
// shortest way knows its next step towards the goal. Diagonal steps go only where both cells
// beside them are open, so the inmate never cuts a wall's corner.
bool Autoplay::searchWay(const ArenaMap& map, int from, int to) {
  const size_t cells = static_cast<size_t>(map.width() * map.height());
  next_.assign(cells, -1);
  frontier_.clear();
  frontier_.push_back(to);
  next_[static_cast<size_t>(to)] = to;
  if (from == to) return true;
  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (size_t head = 0; head < frontier_.size(); ++head) {
    const int at = frontier_[head];
    const Cell c = cellOf(map, at);
    for (const auto& d : kSteps) {
      const Cell n{c.x + d[0], c.y + d[1]};
      if (!map.inside(n)) continue;
      const int ni = indexOf(map, n);
      // The inmate's own cell may overlap a wall's edge; it is where the search ends.
      if (next_[static_cast<size_t>(ni)] >= 0 || (map.solid(n) && ni != from)) continue;
      if (d[0] != 0 && d[1] != 0 && (map.solid({c.x + d[0], c.y}) || map.solid({c.x, c.y + d[1]})))
        continue;
      next_[static_cast<size_t>(ni)] = at;
      if (ni == from) return true;
      frontier_.push_back(ni);
    }
  }
  return false;
}

void Autoplay::releaseAll(gl::Input& input) {
  input.injectStick(gl::Stick::Walk, {});
  input.injectStick(gl::Stick::Aim, {});
  input.inject(gl::InputButton::Dodge, false);
  input.inject(gl::InputButton::RB, false);
  input.inject(gl::InputButton::Consumable2, false);
  switchDown_ = pillsDown_ = false;
}

bool runEnded(gl::World& world) {
  if (const CharacterStats* player = CharacterStats::CS.get(); player && player->Dead) {
    const gl::SceneManager& scenes = world.scenes();
    if (scenes.findLoaded(CharacterStats::kDeathScreenScene)) return true;
    // A build without the game-over scene: the last life lost is the end of the run.
    if (scenes.buildIndexOf(CharacterStats::kDeathScreenScene) < 0 && player->Lives <= 0)
      return true;
  }
  const WaveManager* director = WaveManager::WM.get();
  return director && !director->ZombieMode && director->CurrentWave >= WaveManager::kLastRiotWave &&
         WaveManager::WaveComplete;
}

}  // namespace gravelock
