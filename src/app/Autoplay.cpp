#include "app/Autoplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "app/BotMap.h"
#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaScene.h"
#include "difficulty/PlayerModel.h"
#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "platform/input/Input.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/AmmoScript.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "records/WeaponPurchases.h"
#include "waves/ItemLifeSpan.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

// Its stream differs from the world's even when both start from the same command-line seed.
constexpr uint64_t kSeedSalt = 0x9E3779B97F4A7C15ull;
// Walking for so many frames yet moving less than this counts as stuck (walking, the inmate
// would go 3.5 units); it then walks sideways for a while.
constexpr int kStuckFrames = 30;
constexpr float kStuckDistance = 0.25f;
constexpr int kUnstickFrames = 40;
// Backing off: the ways it weighs, how far along each it looks for walls, and the point along
// it whose distance from the foes and the walls it scores.
constexpr int kFleeWays = 16;
constexpr float kFleeLook = 4.0f;
constexpr float kFleeStep = 0.5f;
constexpr float kFleeAhead = 2.0f;
// A way with a wall nearer than this costs as much as a foe at arm's length.
constexpr float kFleeShort = 1.5f;
constexpr float kFleeShortCost = 4.0f;
// How far to the side it looks for a wall before circling that way.
constexpr float kCircleProbe = 1.5f;
// How far a way must be clear of walls to be worth taking out of a shot's path or a blast.
constexpr float kOpenProbe = 1.0f;
// The inmate walks seven units a second: this far a frame.
constexpr float kWalkPerFrame = 7.0f / 60.0f;
// A grenade this near the place it was thrown at has come down (or is about to).
constexpr float kGrenadeLanding = 1.0f;
// A foe seen to move faster than this jumped (a pooled copy put back in play): no lead.
constexpr float kFastestFoe = 20.0f;
// A gun's ammunition is bought when fewer shots than this are left: about two waves' worth.
constexpr int kLowRounds = 120;
// A dodge's length: twice the walking speed of 7 for 0.3 s.
constexpr float kDodgeReach = 4.2f;
// Frames between looks for floor items, and how much further it goes for one it set out for.
constexpr int kItemScanFrames = 10;
constexpr float kItemKeep = 4.0f;
// How far round a cell it can't stand in it looks for one it can.
constexpr int kStandSearch = 6;
// The lure tries the opening's middle first, then places up to this far to either side.
constexpr float kLureShiftMost = 3.0f;

using arena::ArenaMap;
using arena::Cell;
using Weapon = CharacterStats::Weapon;

// The game bends a stick's direction towards the nearer axis (a full tilt at 30 degrees walks
// and aims at 18), keeping the quadrant. Tilting the stick at the angle that bends back to the
// one meant walks and aims the way meant.
gl::Vec2 stickFor(gl::Vec2 v) {
  const float length = v.length();
  if (length <= 0.0f) return {};
  const gl::Vec2 u = v / length;
  const gl::Vec2 tilt{std::copysign(std::sqrt(std::abs(u.x)), u.x),
                      std::copysign(std::sqrt(std::abs(u.y)), u.y)};
  return tilt.normalized() * std::min(length, 1.0f);
}

gl::Vec2 perpendicular(gl::Vec2 v) {
  return {-v.y, v.x};
}
float cross(gl::Vec2 a, gl::Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

constexpr const char* kPistolItem =
    arena::kStoreItemButtons[static_cast<size_t>(WeaponPurchases::Weapon::Pistol)];
constexpr const char* kMachineGunItem =
    arena::kStoreItemButtons[static_cast<size_t>(WeaponPurchases::Weapon::Machinegun)];
constexpr const char* kPillsItem =
    arena::kStoreItemButtons[static_cast<size_t>(WeaponPurchases::Weapon::Pills)];

constexpr Weapon kFirearms[] = {Weapon::Pistol, Weapon::MachineGun, Weapon::Shotgun, Weapon::Sniper,
                                Weapon::Minigun};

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

// How much a gun is worth at the distance the bot keeps: the fast ones first; the shotgun's
// spread wastes most pellets beyond a few units, so it ranks just above the pistol.
int rankOf(Weapon w) {
  switch (w) {
    case Weapon::Minigun:
      return 5;
    case Weapon::MachineGun:
      return 4;
    case Weapon::Sniper:
      return 3;
    case Weapon::Shotgun:
      return 2;
    case Weapon::Pistol:
      return 1;
    default:
      return 0;
  }
}

// The best owned firearm with shots left; 0 when there is none.
int bestLoadedRank(const CharacterStats& player) {
  int best = 0;
  for (const Weapon w : kFirearms)
    if (owns(player, w) && roundsOf(player, w) > 0) best = std::max(best, rankOf(w));
  return best;
}

// How much a foe counts when backing away: the gunmen keep their distance anyway; a dog outruns
// the inmate and a brute hits hardest.
float weightOf(const Enemy* record) {
  if (!record) return 1.0f;
  if (record->enemyAttackType == EnemyAttackType::Gun) return 0.4f;
  switch (record->enemyType) {
    case EnemyType::Dog:
      return 1.5f;
    case EnemyType::MiniBoss:
    case EnemyType::Boss:
      return 2.0f;
    default:
      return 1.0f;
  }
}

}  // namespace

Autoplay::Tuning Autoplay::tuningOf(const std::string& style) {
  if (style == "novice")
    return {kNoviceDecisionFrames, kNoviceAimError, false, false, false, false};
  return {1, 0.0f, true, true, true, true};
}

Autoplay::Autoplay(std::string style, uint64_t seed)
    : style_(std::move(style)), tuning_(tuningOf(style_)), random_(seed ^ kSeedSalt) {
  assert(std::find(std::begin(kAutoplayStyles), std::end(kAutoplayStyles), style_) !=
             std::end(kAutoplayStyles) &&
         "the command line lets only known styles through");
  // Enough for the busiest wave, so play never grows them.
  foes_.reserve(64);
  lastFoes_.reserve(64);
  found_.reserve(256);
  items_.reserve(64);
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
    // A person reads a window before clicking on it: the novice takes its reaction time first.
    if (!windowSeen_) {
      windowSeen_ = true;
      pressPause_ = std::max(pressPause_, tuning_.decisionFrames - 1);
    }
    releaseAll(input);
    action_ = Action::Press;
    if (pressPause_ > 0 || !control.located) return;
    // The store's items are bought one click at a time before it is closed.
    if (control.object->name() == arena::kStoreCloseButton)
      if (const Control item = storeChoice(world, ui); item.object) {
        ++buys_;
        press(input, item);
        return;
      }
    press(input, control);
    return;
  }
  windowSeen_ = false;
  // Some other window (the pause panel, a dialog) owns the input: nothing to do but wait.
  if (input.overlayOpen()) {
    releaseAll(input);
    action_ = Action::Idle;
    return;
  }
  play(world, input);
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

// A pistol keeps the enemies at arm's length, so it comes first, and the assault rifle, at about
// three times its damage, next. A gun's ammunition is bought only when it runs low, which leaves
// cash to save for the rifle; pills turn what is spare into health, though no more than one
// held while saving.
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
  const auto low = [&](Weapon w) { return roundsOf(*player, w) < kLowRounds; };
  if (!player->ShowPistol) return buyable(kPistolItem);
  const bool saving = !player->ShowMachineGun;
  if (saving || low(Weapon::MachineGun))
    if (const Control gun = buyable(kMachineGunItem); gun.object) return gun;
  if (low(Weapon::Pistol))
    if (const Control gun = buyable(kPistolItem); gun.object) return gun;
  if (saving && DPadButtons::Pills > 0) return {};
  return buyable(kPillsItem);
}

void Autoplay::press(gl::Input& input, const Control& control) {
  pointerAt_ = control.screen;
  input.injectPointer(pointerAt_, true);
  pointerDown_ = true;
}

void Autoplay::play(const gl::World& world, gl::Input& input) {
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player || player->Dead || !player->gameObject().activeInHierarchy()) {
    releaseAll(input);
    action_ = Action::Idle;
    return;
  }
  // Between decisions the devices hold what was injected, as a person's hands would.
  if (untilDecision_ > 0) {
    --untilDecision_;
    return;
  }
  untilDecision_ = tuning_.decisionFrames - 1;
  ++decisions_;
  decide(world, input, *player);
}

void Autoplay::decide(const gl::World& world, gl::Input& input, const CharacterStats& player) {
  const gl::Vec2 here = player.transform().position();
  // The arena's walls are level data the bot may read; elsewhere it walks straight.
  const gl::Scene* scene = player.gameObject().scene();
  const ArenaMap* map = scene && scene->name() == arena::kSceneName ? &arena::gameArena() : nullptr;
  if (map) ways_.flood(*map, here);
  seeFoes(world, map, here);

  const float health = player.HealthStarting > 0.0f ? player.Health / player.HealthStarting : 1.0f;
  pressButtons(input, player, health);

  Plan plan;
  const bool melee = CharacterStats::isMelee(player.TypeofWeapon);
  const bool engaged = !melee          ? fightWithGun(map, here, plan)
                       : tuning_.baits ? baitAndPunch(map, here, player.Stamina, plan)
                                       : fightWithFists(map, here, health, plan);
  if (engaged) {
    unreachableFrames_ = 0;
    lureTry_ = -1;
  }
  // Nothing to fight: what lies on the floor, else a foe to draw out from behind its wall.
  if (!tuning_.collects || !collect(world, map, here, plan))
    if (!engaged) lure(map, here, plan);
  // Off the main floor, getting back to it comes first; it still shoots what it sees.
  if (map && ways_.exit() >= 0) {
    plan.walk = ways_.wayTo(map, here, map->centre(cellOf(*map, ways_.exit())));
    if (plan.aim.length() == 0.0f) plan.action = Action::Walk;
  }

  if (tuning_.evades && !evadeShots(world, map, player, plan)) {
    // Hurt and crowded: now and then a dodge away, which leaves the blow behind.
    float nearest = std::numeric_limits<float>::max();
    for (const Foe& f : foes_)
      if (f.reachable) nearest = std::min(nearest, f.distance);
    if (health < kLowHealth && nearest <= kDodgeRange && random_.range(0, kDodgeOdds) == 0)
      if (const gl::Vec2 away = fleeDirection(map, here); canDodge(player, map, here, away)) {
        plan.walk = away;
        plan.dodge = true;
        ++dodges_;
      }
  }
  unstick(player, here, plan);
  inject(input, plan);
}

void Autoplay::seeFoes(const gl::World& world, const ArenaMap* map, gl::Vec2 here) {
  lastFoes_.swap(foes_);
  foes_.clear();
  const double now = world.time().time;
  const float elapsed = static_cast<float>(now - lastSeenTime_);
  lastSeenTime_ = now;
  const WaveManager* director = WaveManager::WM.get();
  if (!director) return;
  // Those waiting hidden beyond the cap on visible enemies, and the dying, are not in play.
  for (const auto& handle : director->EnemiesSpawned) {
    const attackPlayer* enemy = handle.get();
    if (!enemy || enemy->Dead || enemy->health <= 0.0f || !enemy->gameObject().activeInHierarchy())
      continue;
    Foe& f = foes_.emplace_back();
    f.enemy = enemy;
    f.at = enemy->transform().position();
    f.distance = (f.at - here).length();
    f.melee = !enemy->EnemyType || enemy->EnemyType->enemyAttackType == EnemyAttackType::Melee;
    f.weight = weightOf(enemy->EnemyType);
    if (f.melee) {
      // A swing is there to see; when the next may come is not, beyond the shortest interval.
      if (const gl::GameObject* weapon = enemy->ChosenWeapon.get())
        f.weaponGap = (weapon->transform().position() - here).length();
      if (enemy->EnemyType && enemy->EnemyType->enemyType != EnemyType::Zombie)
        f.swingNear = enemy->EnemyType->AttackDistance + attackPlayer::kReachBeyondAttackDistance;
      f.loaded = attackPlayer::kSwingIntervalMin - enemy->shootTime < kCommitTime;
    }
    if (elapsed > 0.0f)
      for (const Foe& last : lastFoes_)
        if (last.enemy == enemy) {
          const gl::Vec2 v = (f.at - last.at) / elapsed;
          if (v.length() < kFastestFoe) f.velocity = v;
        }
    if (!map) {
      f.reachable = f.seen = true;
      f.hops = static_cast<int>(f.distance);
      continue;
    }
    const int hops = ways_.hopsTo(*map, f.at);
    f.reachable = hops >= 0;
    f.hops = f.reachable ? hops : std::numeric_limits<int>::max();
    f.seen = clearShot(*map, here, f.at);
  }
}

void Autoplay::pressButtons(gl::Input& input, const CharacterStats& player, float health) {
  const int frames = tuning_.decisionFrames;
  // Pills the moment health runs low: a press is one decision down, then up again.
  pillsPause_ = std::max(0, pillsPause_ - frames);
  bool pillsNow = false;
  if (pillsDown_) {
    pillsDown_ = false;
  } else if (pillsPause_ == 0 && health < kPillsHealth && DPadButtons::Pills > 0) {
    pillsNow = pillsDown_ = true;
    pillsPause_ = kPillsPause;
    ++pills_;
  }
  input.inject(gl::InputButton::Consumable2, pillsNow);

  // The best loaded gun beats a worse one, and any beats fists; an emptied one is put away. The
  // shoulder button cycles through what the inmate owns.
  const bool melee = CharacterStats::isMelee(player.TypeofWeapon);
  const int rounds = roundsOf(player, player.TypeofWeapon);
  const int best = bestLoadedRank(player);
  switchPause_ = std::max(0, switchPause_ - frames);
  bool switchNow = false;
  if (switchDown_) {
    switchDown_ = false;
  } else if (switchPause_ == 0 && !player.Special &&
             ((melee && best > 0) ||
              (!melee && (rounds == 0 || rankOf(player.TypeofWeapon) < best)))) {
    switchNow = switchDown_ = true;
    switchPause_ = kButtonPause;
    ++switches_;
  }
  input.inject(gl::InputButton::RB, switchNow);
}

bool Autoplay::fightWithFists(const ArenaMap* map, gl::Vec2 here, float health, Plan& plan) {
  // The nearest it can walk up to; one beyond the walls would leave the others free to hit.
  const Foe* nearest = nullptr;
  int crowd = 0;
  for (const Foe& f : foes_) {
    if (f.distance <= kCrowdRange) ++crowd;
    if (f.reachable && (!nearest || f.hops < nearest->hops ||
                        (f.hops == nearest->hops && f.distance < nearest->distance)))
      nearest = &f;
  }
  if (!nearest) return false;
  target_ = nearest->at;
  const float distance = nearest->distance;
  const gl::Vec2 toward = distance > 0.0f ? (target_ - here) / distance : gl::Vec2{0.0f, 1.0f};
  // Analog aiming: the aim stick aims and fires at once, so holding it swings the fists.
  if (distance <= kAimRange) plan.aim = toward;
  if (health < kRetreatHealth && crowd >= kCrowd) {
    // Hurt and outnumbered, trading blows loses: it backs off, still swinging at the nearest.
    plan.walk = fleeDirection(map, here);
    plan.action = Action::Retreat;
  } else {
    if (distance > kPunchReach) plan.walk = ways_.wayTo(map, here, target_);
    plan.action = plan.aim.length() > 0.0f ? Action::Punch : Action::Walk;
  }
  return true;
}

bool Autoplay::baitAndPunch(const ArenaMap* map, gl::Vec2 here, float stamina, Plan& plan) {
  // The nearest it can punch now, and of those that may swing soon the one whose weapon is
  // nearest the inmate.
  const Foe* target = nullptr;
  const Foe* threat = nullptr;
  for (const Foe& f : foes_) {
    if (f.loaded) {
      if (!threat || f.weaponGap < threat->weaponGap) threat = &f;
    } else if (f.reachable && (!target || f.hops < target->hops ||
                               (f.hops == target->hops && f.distance < target->distance))) {
      target = &f;
    }
  }
  if (!target && !threat) return false;
  // One that swings only with the inmate near is baited at the edge of that; a zombie, kept
  // a little further off, swings at the air on its own.
  const auto margin = [](const Foe& f) {
    return f.swingNear < std::numeric_limits<float>::max() ? kBaitMargin : kHitMargin;
  };
  const bool danger = threat && threat->weaponGap < kFoeHitReach + margin(*threat);
  const bool fresh = stamina > kWindedStamina;
  if (target) {
    target_ = target->at;
    const gl::Vec2 toward = (target_ - here).normalized();
    if (target->distance <= kSwingReach && fresh) plan.aim = toward;
    plan.action = plan.aim.length() > 0.0f ? Action::Punch : Action::Walk;
  }
  if (danger) {
    plan.walk = fleeDirection(map, here, true);
    plan.action = Action::Retreat;
  } else if (target && target->distance > kPunchReach) {
    // Into reach, unless that carries it towards one that may swing.
    const gl::Vec2 way = ways_.wayTo(map, here, target_);
    const bool intoThreat =
        threat && threat->weaponGap < kFoeHitReach + margin(*threat) + 3.0f * kWalkPerFrame &&
        gl::dot(way, threat->at - here) > 0.0f;
    if (!intoThreat) plan.walk = way;
  } else if (!target) {
    // Every foe about may swing: it waits at the edge, drawing a swing from one whose swings
    // come only with the inmate near.
    target_ = threat->at;
    if (threat->distance > threat->swingNear - kBaitMargin &&
        threat->weaponGap > kFoeHitReach + margin(*threat) + kWalkPerFrame) {
      const float outside = threat->distance - (threat->swingNear - kBaitMargin);
      plan.walk = ways_.wayTo(map, here, target_) * std::min(1.0f, outside / kWalkPerFrame);
    }
    plan.action = Action::Walk;
  }
  return true;
}

bool Autoplay::fightWithGun(const ArenaMap* map, gl::Vec2 here, Plan& plan) {
  // It shoots the nearest foe in sight; with none in sight it walks to the nearest it can reach,
  // round the walls, until one is. Shots stop at walls, so it never fires at one behind them.
  const Foe* shootAt = nullptr;
  const Foe* walkTo = nullptr;
  bool pressed = false;
  for (const Foe& f : foes_) {
    if (f.seen && f.distance <= kFireRange && (!shootAt || f.distance < shootAt->distance))
      shootAt = &f;
    if (f.reachable && (!walkTo || f.hops < walkTo->hops)) walkTo = &f;
    // One that can get at the inmate and is too near: a fist within kKeepNear, anyone at all
    // within kTooClose. Enemies walk straight at their places, so one that is near only across
    // a wall, with the way round it long, stays where it is.
    const bool near = f.seen || static_cast<float>(f.hops) <= kKeepNear + 1.0f;
    if (near && (f.distance < kTooClose || (f.melee && f.distance < kKeepNear))) pressed = true;
  }
  if (!shootAt && !walkTo) return false;
  if (shootAt) {
    target_ = shootAt->at;
    plan.aim = (aimPoint(*shootAt, here) - here).normalized();
  }
  if (pressed) {
    plan.walk = fleeDirection(map, here);
    plan.action = shootAt ? Action::Shoot : Action::Retreat;
  } else if (!shootAt) {
    target_ = walkTo->at;
    plan.walk = ways_.wayTo(map, here, target_);
    plan.action = Action::Walk;
  } else if (shootAt->distance > kKeepFar) {
    plan.walk = ways_.wayTo(map, here, target_);
    plan.action = Action::Shoot;
  } else {
    plan.action = Action::Shoot;
    if (tuning_.evades) {
      // In the band it circles the foe, which spoils the aim of every gunman about, drifting
      // back to the band's middle; a wall on that side turns it the other way round.
      const gl::Vec2 toward = (target_ - here).normalized();
      gl::Vec2 side = perpendicular(toward) * circleSide_;
      if (map && !clearLine(*map, here, here + side * kCircleProbe)) {
        circleSide_ = -circleSide_;
        side = -side;
      }
      const float middle = 0.5f * (kKeepNear + kKeepFar);
      const float drift = (shootAt->distance - middle) / (kKeepFar - kKeepNear);
      plan.walk = (side + toward * drift).normalized();
    }
  }
  return true;
}

gl::Vec2 Autoplay::aimPoint(const Foe& foe, gl::Vec2 here) const {
  if (!tuning_.leads) return foe.at;
  // Where the foe will be when the bullet gets there; twice round refines the flight time.
  gl::Vec2 at = foe.at;
  for (int k = 0; k < 2; ++k)
    at = foe.at + foe.velocity * ((at - here).length() / kBulletSpeed);
  return at;
}

bool Autoplay::collect(const gl::World& world, const ArenaMap* map, gl::Vec2 here, Plan& plan) {
  // Between fights, or once the wave is over and before the store opens.
  if (!WaveManager::WaveComplete)
    for (const Foe& f : foes_)
      if (f.distance < kItemSafeRange) return false;
  // Items drift to the inmate by themselves once it is this near (a little inside the pull, to
  // be sure). Coins do too, and all of them fly to it when the wave is over: never worth a walk.
  constexpr float kComing = 0.8f * ItemLifeSpan::kMagnetRange;
  if (--itemScan_ > 0) {
    if (!itemSeen_ || (itemAt_ - here).length() < kComing) return false;
    target_ = itemAt_;
    plan.walk = ways_.wayTo(map, here, itemAt_);
    plan.action = Action::Collect;
    return true;
  }
  // Looking for them takes a pass over every object, so it is done now and then; the place
  // found holds in between.
  itemScan_ = kItemScanFrames;
  items_.clear();
  world.findObjectsOfType(items_);
  // Once on its way to one it goes a little further for it, so that it doesn't turn back and
  // forth about the edge of the range.
  bool any = false;
  gl::Vec2 best;
  float bestDistance = itemSeen_ ? kItemRange + kItemKeep : kItemRange;
  for (const ItemLifeSpan* item : items_) {
    const gl::Vec2 at = item->transform().position();
    const float d = (at - here).length();
    if (d > bestDistance || d < kComing || (map && ways_.hopsTo(*map, at) < 0)) continue;
    any = true;
    best = at;
    bestDistance = d;
  }
  itemSeen_ = any;
  itemAt_ = best;
  if (!any) return false;
  target_ = best;
  plan.walk = ways_.wayTo(map, here, best);
  plan.action = Action::Collect;
  return true;
}

bool Autoplay::lure(const ArenaMap* map, gl::Vec2 here, Plan& plan) {
  if (!map || foes_.empty()) {
    unreachableFrames_ = 0;
    lureTry_ = -1;
    return false;
  }
  unreachableFrames_ += tuning_.decisionFrames;
  if (unreachableFrames_ < kLureAfter) return false;
  // Each try waits kLureTry at one place; the next tries the opening a little to one side.
  const int attempt = (unreachableFrames_ - kLureAfter) / kLureTry;
  if (attempt != lureTry_) {
    lureTry_ = attempt;
    lureShift_ = attempt == 0 ? 0.0f : random_.range(-kLureShiftMost, kLureShiftMost);
  }
  const Foe* nearest = nullptr;
  for (const Foe& f : foes_)
    if (!nearest || f.distance < nearest->distance) nearest = &f;
  gl::Vec2 spot;
  if (!lureSpot(*map, *nearest, here, spot)) return false;
  target_ = spot;
  plan.walk = (spot - here).length() > kBodyRadius ? ways_.wayTo(map, here, spot) : gl::Vec2{};
  plan.action = Action::Lure;
  return true;
}

// Enemies walk straight at their places about the inmate (the director keeps each a fixed way
// off it) and slide along the walls in their way. With its place just beyond the nearest
// opening on the inmate's side, the enemy's slide leads it out through that opening.
bool Autoplay::lureSpot(const ArenaMap& map, const Foe& foe, gl::Vec2 here, gl::Vec2& spot) {
  const Cell start = map.cellAt(foe.at);
  if (!map.inside(start)) return false;
  foeFrom_.assign(cellCount(map), -1);
  lureFrontier_.clear();
  const int s = indexOf(map, start);
  foeFrom_[static_cast<size_t>(s)] = s;
  lureFrontier_.push_back(s);
  // The enemy's side of the wall, searched outwards until a cell the inmate can reach.
  int exit = -1;
  for (size_t head = 0; head < lureFrontier_.size() && exit < 0; ++head) {
    const int at = lureFrontier_[head];
    const Cell c = cellOf(map, at);
    for (int k = 0; k < 4 && exit < 0; ++k) {
      const Cell n{c.x + kCellSteps[k][0], c.y + kCellSteps[k][1]};
      if (!map.inside(n) || map.solid(n)) continue;
      const int ni = indexOf(map, n);
      if (foeFrom_[static_cast<size_t>(ni)] >= 0) continue;
      foeFrom_[static_cast<size_t>(ni)] = at;
      if (ways_.reached(ni))
        exit = ni;
      else
        lureFrontier_.push_back(ni);
    }
  }
  if (exit < 0) return false;
  const gl::Vec2 opening = map.centre(cellOf(map, exit));
  const gl::Vec2 out =
      (opening - map.centre(cellOf(map, foeFrom_[static_cast<size_t>(exit)]))).normalized();
  const gl::Vec2 offset = foe.enemy->targetPosition - here;
  // The enemy's place further out on the inmate's side only makes its walk through the opening
  // steeper; the nearest such place where the inmate can stand to put it there.
  gl::Vec2 wanted = opening + out * kLurePull + perpendicular(out) * lureShift_ - offset;
  for (int k = 0; kLurePull + static_cast<float>(k) <= kLurePullMost; ++k) {
    const float pull = kLurePull + static_cast<float>(k);
    const gl::Vec2 at = opening + out * pull + perpendicular(out) * lureShift_ - offset;
    if (ways_.flooded(map, at)) {
      wanted = at;
      break;
    }
  }
  // The reachable cell nearest to where it wants to stand.
  const Cell middle = map.cellAt(wanted);
  float best = std::numeric_limits<float>::max();
  spot = opening;
  for (int dy = -kStandSearch; dy <= kStandSearch; ++dy)
    for (int dx = -kStandSearch; dx <= kStandSearch; ++dx) {
      const Cell c{middle.x + dx, middle.y + dy};
      if (!map.inside(c) || !ways_.reached(indexOf(map, c))) continue;
      const gl::Vec2 at = dx == 0 && dy == 0 ? wanted : map.centre(c);
      const float d = (at - wanted).length();
      if (d < best) {
        best = d;
        spot = at;
      }
    }
  return true;
}

bool Autoplay::evadeShots(const gl::World& world, const ArenaMap* map, const CharacterStats& player,
                          Plan& plan) {
  const gl::Vec2 here = player.transform().position();
  found_.clear();
  world.findAllWithTag("Bullet", found_);
  const EnemyBullet* shot = nullptr;
  float shotAlong = kShotLook;
  float shotOff = 0.0f;
  gl::Vec2 shotPath;
  gl::Vec2 blastAt;
  bool blast = false;
  for (const gl::GameObject* object : found_) {
    // The inmate's own bullets share the tag.
    const EnemyBullet* b = object->getComponent<EnemyBullet>();
    if (!b) continue;
    if (b->Grenade) {
      // A grenade comes down where the inmate stood when it was thrown, and blasts there. One
      // that a wall stopped short of that place never comes down at all.
      const bool down = (b->transform().position() - b->Target).length() < kGrenadeLanding;
      if (down && (b->Target - here).length() < kGrenadeClear) {
        blast = true;
        blastAt = b->Target;
      }
      continue;
    }
    // A bullet flies along its own -y for a second, through walls.
    const gl::Vec2 path = -b->transform().up();
    const gl::Vec2 toInmate = here - b->transform().position();
    const float along = gl::dot(toInmate, path);
    const float reach = (EnemyBullet::kBulletLifetime - b->timer) * EnemyBullet::kBulletSpeed;
    if (along <= 0.0f || along >= shotAlong || along > reach) continue;
    // Where the inmate will be, against the path, when the bullet comes level with it.
    const gl::Vec2 then = toInmate + player.vel * (along / EnemyBullet::kBulletSpeed);
    const float off = cross(path, then);
    if (std::abs(off) > kShotMargin) continue;
    shot = b;
    shotAlong = along;
    shotOff = off;
    shotPath = path;
  }
  if (shot) {
    // Out of the path the nearer way, unless a wall stands there.
    const gl::Vec2 side = perpendicular(shotPath) * (shotOff >= 0.0f ? 1.0f : -1.0f);
    plan.walk = openWay(map, here, side);
    if (plan.walk.length() == 0.0f) plan.walk = openWay(map, here, -side);
    plan.action = Action::Evade;
    if (shotAlong < kShotDodgeRange && canDodge(player, map, here, plan.walk)) {
      plan.dodge = true;
      ++dodges_;
    }
    return true;
  }
  if (blast) {
    const gl::Vec2 away = (here - blastAt).normalized();
    plan.walk = openWay(map, here, away.length() > 0.0f ? away : fleeWay_);
    plan.action = Action::Evade;
    return plan.walk.length() > 0.0f;
  }
  return false;
}

// A dodge moves the body four units by hand, past what holds it, up to the first wall: it must
// not carry the inmate through a doorway into a cell, where it would be cornered.
bool Autoplay::canDodge(const CharacterStats& player, const ArenaMap* map, gl::Vec2 here,
                        gl::Vec2 way) const {
  if (!tuning_.evades || way.length() == 0.0f || player.evading ||
      player.Stamina < CharacterStats::kDodgeCost || player.cooldownTimer > 0.0f)
    return false;
  if (!map) return true;
  const gl::Vec2 step = way.normalized() * kBotLineStep;
  gl::Vec2 end = here;
  for (int k = 0; k < static_cast<int>(kDodgeReach / kBotLineStep); ++k) {
    if (map->solid(map->cellAt(end + step))) break;
    end += step;
  }
  return ways_.flooded(*map, end);
}

// Walking yet not moving: the body is caught on something the walls' map doesn't show. The
// skilled one dodges past it the way it meant to walk; short of stamina, or a novice, it walks
// across for a while, to one side or the other.
void Autoplay::unstick(const CharacterStats& player, gl::Vec2 here, Plan& plan) {
  const int frames = tuning_.decisionFrames;
  if (unstick_ > 0) {
    unstick_ -= frames;
    // Walking out sideways stops short of the next wall, or it sticks there instead.
    if (gl::dot(openWay(ways_.floodedMap(), here, unstickWay_), unstickWay_) > 0.99f) {
      plan.walk = unstickWay_;
      stuckFrames_ = 0;
      return;
    }
    unstick_ = 0;
  }
  // Progress is judged over a stretch of frames: pressed into a gap, the body jitters on the
  // spot.
  if (plan.walk.length() == 0.0f) {
    stuckFrames_ = 0;
    return;
  }
  if (stuckFrames_ == 0) stuckFrom_ = here;
  stuckFrames_ += frames;
  if (stuckFrames_ < kStuckFrames) return;
  stuckFrames_ = 0;
  if ((here - stuckFrom_).length() >= kStuckDistance) return;
  if (canDodge(player, ways_.floodedMap(), here, plan.walk)) {
    plan.dodge = true;
    ++dodges_;
  } else {
    unstick_ = kUnstickFrames;
    const bool left = random_.range(0, 2) == 0;
    const gl::Vec2 side = perpendicular(plan.walk) * (left ? 1.0f : -1.0f);
    unstickWay_ = openWay(ways_.floodedMap(), here, side);
    if (unstickWay_.length() == 0.0f) unstickWay_ = side;
    plan.walk = unstickWay_;
  }
}

void Autoplay::inject(gl::Input& input, const Plan& plan) {
  gl::Vec2 aim = plan.aim;
  if (aim.length() > 0.0f && tuning_.aimError > 0.0f)
    aim = gl::rotate(aim, random_.range(-tuning_.aimError, tuning_.aimError));
  input.injectStick(gl::Stick::Walk, stickFor(plan.walk));
  input.injectStick(gl::Stick::Aim, stickFor(aim));
  input.inject(gl::InputButton::Dodge, plan.dodge);
  action_ = plan.action;
}

// Each way is scored by how far it leads from the foes, the near ones weighing most, by how far
// it runs before a wall and by the open floor where it leads, so the inmate is not backed into
// a corner; and a little by keeping the way it ran last, so it doesn't dither between two.
gl::Vec2 Autoplay::fleeDirection(const ArenaMap* map, gl::Vec2 from, bool loadedOnly) {
  gl::Vec2 best;
  float bestScore = -std::numeric_limits<float>::max();
  for (int k = 0; k < kFleeWays; ++k) {
    const float angle = 2.0f * gl::kPi * static_cast<float>(k) / static_cast<float>(kFleeWays);
    const gl::Vec2 way{std::cos(angle), std::sin(angle)};
    float run = 0.0f;
    if (map)
      while (run < kFleeLook && clearLine(*map, from + way * run, from + way * (run + kFleeStep)))
        run += kFleeStep;
    else
      run = kFleeLook;
    if (run < kFleeStep) continue;
    const gl::Vec2 to = from + way * std::min(run, kFleeAhead);
    // A wall close ahead is a dead end, and walking at it the body is carried into a doorway.
    float score = run < kFleeShort ? -kFleeShortCost : run / kFleeLook;
    score += 0.3f * gl::dot(way, fleeWay_);
    if (map) score += static_cast<float>(ways_.room(*map, to)) / static_cast<float>(kBotRoomCap);
    for (const Foe& f : foes_) {
      if ((!f.reachable && !f.seen) || (loadedOnly && !f.loaded)) continue;
      score -= 2.0f * f.weight / std::max((to - f.at).length(), 0.5f);
    }
    if (score > bestScore) {
      bestScore = score;
      best = way;
    }
  }
  fleeWay_ = best;
  return best;
}

// The clear way nearest to the one wanted: walking into a wall only presses the inmate to it.
gl::Vec2 Autoplay::openWay(const ArenaMap* map, gl::Vec2 from, gl::Vec2 wanted) const {
  const gl::Vec2 want = wanted.normalized();
  // Clear as far as it walks before it decides again, and a little more.
  const float probe = kOpenProbe + kWalkPerFrame * static_cast<float>(tuning_.decisionFrames - 1);
  if (!map || want.length() == 0.0f || clearLine(*map, from, from + want * probe)) return want;
  gl::Vec2 best;
  float bestDot = 0.0f;
  for (int k = 0; k < kFleeWays; ++k) {
    const float angle = 2.0f * gl::kPi * static_cast<float>(k) / static_cast<float>(kFleeWays);
    const gl::Vec2 way{std::cos(angle), std::sin(angle)};
    const float along = gl::dot(way, want);
    if (along > bestDot && clearLine(*map, from, from + way * probe)) {
      bestDot = along;
      best = way;
    }
  }
  return best;
}

gl::Vec2 Autoplay::walkDirection(const ArenaMap* map, gl::Vec2 from, gl::Vec2 to) {
  if (map) ways_.flood(*map, from);
  return ways_.wayTo(map, from, to);
}

void Autoplay::releaseAll(gl::Input& input) {
  input.injectStick(gl::Stick::Walk, {});
  input.injectStick(gl::Stick::Aim, {});
  input.inject(gl::InputButton::Dodge, false);
  input.inject(gl::InputButton::RB, false);
  input.inject(gl::InputButton::Consumable2, false);
  switchDown_ = pillsDown_ = false;
  untilDecision_ = 0;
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
  const PlayerModel* model = PlayerModel::PM.get();
  return director && !director->ZombieMode && director->CurrentWave >= WaveManager::kLastRiotWave &&
         WaveManager::WaveComplete && !(model && model->CheckState);
}

}  // namespace gravelock
