// Autoplay: the bot that plays a run through injected input, exactly as a person's devices would.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/BotMap.h"
#include "content/arena/WaveScreens.h"
#include "platform/math/Vec2.h"
#include "platform/runtime/Random.h"

namespace gl {
class GameObject;
class Input;
class UiSystem;
class World;
}  // namespace gl

namespace gravelock {

class attackPlayer;
class CharacterStats;
class ItemLifeSpan;

namespace arena {
class ArenaMap;
}

// The bot's styles; the first is the one a bare --autoplay picks. Both fight the same way (fists
// into reach; a gun from a distance, walking round walls to a clear line) and buy the same things
// between waves. The skilled one looks every frame, aims true and leads a moving enemy, circles
// at range, sidesteps or dodges the shots coming at it, picks up what lies on the floor and, with
// fists, lets an enemy swing at the air before stepping in to punch it. The novice looks only now
// and then and holds its sticks in between, aims loosely, never dodges and leaves the floor
// alone. The difficulty model scores each wave by the health and the time left, so the two take
// the run down different paths.
inline constexpr const char* kAutoplayStyles[] = {"skilled", "novice"};

class Autoplay {
 public:
  // ---- The styles ---------------------------------------------------------------------------
  // The novice decides once in this many frames and holds its sticks and buttons in between: a
  // quarter of a second, about the time a beginner takes to see a thing and act on it.
  static constexpr int kNoviceDecisionFrames = 16;
  // Each of its decisions aims up to this many degrees off, either way: at five units a shot
  // lands up to two units to the side, so there it hits a guard about one time in five.
  static constexpr float kNoviceAimError = 25.0f;

  // ---- Fists ----------------------------------------------------------------------------------
  // Centre to centre, the distance at which it stops walking and only punches: the inmate's body
  // and an enemy's nearly touch there.
  static constexpr float kPunchReach = 1.0f;
  // Within this distance it aims (and so, in analog aiming, swings) at the enemy.
  static constexpr float kAimRange = 2.5f;
  // Below this share of health, and with this many enemies within kCrowdRange, it backs away
  // instead of trading blows.
  static constexpr float kRetreatHealth = 0.4f;
  static constexpr int kCrowd = 2;
  static constexpr float kCrowdRange = 3.0f;

  // ---- Baiting a swing (skilled, fists) --------------------------------------------------------
  // An enemy's blow lands where its weapon comes within a unit of the inmate's half-unit body.
  static constexpr float kFoeHitReach = 1.5f;
  // Room kept beyond that from one that may swing now: a zombie swings wherever the inmate is,
  // and backing away from one in a crowd the others hem it in...
  static constexpr float kHitMargin = 0.5f;
  // ...while a brute or a guard swings only with the inmate near, so it is baited at the edge
  // of that nearness, which lies only a little beyond its blow.
  static constexpr float kBaitMargin = 0.04f;
  // No enemy swings twice within kSwingIntervalMin of attackPlayer. One that swung less than
  // that long ago, less this, leaves time to step in, punch and step out before it may again.
  static constexpr float kCommitTime = 0.35f;
  // Centre to centre, the fists land within this.
  static constexpr float kSwingReach = 1.7f;
  // At or below 5 stamina a blow does a fifth of its damage; it waits for a little breath.
  static constexpr float kWindedStamina = 6.0f;

  // ---- Guns -----------------------------------------------------------------------------------
  // It holds the nearest enemy between these distances: beyond fists' reach, yet close enough
  // that shots seldom miss.
  static constexpr float kKeepNear = 5.0f;
  static constexpr float kKeepFar = 7.0f;
  // Any enemy nearer than this, gun or not, is one to back away from.
  static constexpr float kTooClose = 2.5f;
  // It shoots at an enemy it can see within this distance.
  static constexpr float kFireRange = 9.0f;
  // The player's bullets fly at 15 units a second: the skilled one aims where the enemy will be.
  static constexpr float kBulletSpeed = 15.0f;

  // ---- Shots and blasts coming at it (skilled) -----------------------------------------------
  // A shot comes at the inmate when its path passes within this of the inmate's centre: the hit
  // radius of half a unit, and room for the body's own motion.
  static constexpr float kShotMargin = 0.8f;
  // ...and it is no further along that path than this: 0.4 s of a guard's bullet, time enough
  // to walk out of its way.
  static constexpr float kShotLook = 4.0f;
  // Nearer than this a sidestep comes too late: it dodges, stamina allowing.
  static constexpr float kShotDodgeRange = 2.0f;
  // A grenade's blast reaches 1.8 units from where it lies; it keeps this far from one.
  static constexpr float kGrenadeClear = 2.6f;
  // Hurt below this share of health, with an enemy within kDodgeRange, it dodges away now and
  // then, one frame in kDodgeOdds.
  static constexpr float kLowHealth = 0.35f;
  static constexpr float kDodgeRange = 2.0f;
  static constexpr int kDodgeOdds = 60;

  // ---- Floor items (skilled) -------------------------------------------------------------------
  // Pickups drift to the inmate from five units off; it walks to one within this distance...
  static constexpr float kItemRange = 16.0f;
  // ...while no enemy stands nearer than this, or once the wave is over.
  static constexpr float kItemSafeRange = 8.0f;

  // ---- Enemies it can't get at ----------------------------------------------------------------
  // Frames with enemies in play yet none it can reach or see, before it goes to draw one out.
  static constexpr int kLureAfter = 90;
  // Frames it waits at one place for the enemy to come out before it tries another.
  static constexpr int kLureTry = 15 * 60;
  // How far beyond the opening it wants the enemy's place, at least and at most, so that the
  // enemy's walk carries it through.
  static constexpr float kLurePull = 2.5f;
  static constexpr float kLurePullMost = 24.0f;

  // ---- Walking ----------------------------------------------------------------------------------
  // Half the inmate's width, kept clear of walls when it walks a straight line.
  static constexpr float kBodyRadius = kBotBodyRadius;

  // ---- Buttons and windows ---------------------------------------------------------------------
  // Below this share of health it swallows pills, when it has any.
  static constexpr float kPillsHealth = 0.5f;
  // Frames between presses of a gameplay button, so each press is its own edge and the game has
  // acted on the last one before the bot decides again.
  static constexpr int kButtonPause = 15;
  static constexpr int kPillsPause = 120;
  // Frames between presses of a window's control, so a window that takes a frame to close is
  // not pressed twice.
  static constexpr int kPressPause = 20;
  // The windows of the wave flow and the control that closes each: the weapon store's close
  // control, and the continue control of the stage-complete and game-complete screens.
  static constexpr const char* kWindowControls[] = {arena::kStoreCloseButton,
                                                    arena::kContinueButton};

  enum class Action { Idle, Walk, Punch, Shoot, Retreat, Evade, Collect, Lure, Press };

  // style is one of kAutoplayStyles. The seed feeds the bot's own generator, never the world's:
  // a draw from the world's would shift every draw the game makes after it.
  Autoplay(std::string style, uint64_t seed);

  // Reads the game (the player, the director's live enemies, the shots and items in play, the
  // open windows) without changing it, and injects this frame's input. Call it before the
  // world's frame, which latches it.
  void beforeFrame(const gl::World& world, gl::Input& input, const gl::UiSystem& ui);

  // Which way it walks from one point to another: straight while nothing stands between them,
  // else along the shortest way round the walls and doors of the map (none: straight). A unit
  // vector, or zero when the points meet.
  gl::Vec2 walkDirection(const arena::ArenaMap* map, gl::Vec2 from, gl::Vec2 to);

  const std::string& style() const { return style_; }
  // What it did in its last decision.
  Action action() const { return action_; }
  // The world position it walked or aimed towards in its last decision; meaningful while
  // fighting or collecting.
  gl::Vec2 target() const { return target_; }
  // Decisions made in play: every frame for the skilled one, one in kNoviceDecisionFrames for
  // the novice.
  int decisions() const { return decisions_; }
  // Clicks on any window's controls, the store's items among them.
  int presses() const { return presses_; }
  // Clicks on the store's items.
  int buys() const { return buys_; }
  int dodges() const { return dodges_; }
  int switches() const { return switches_; }
  int pills() const { return pills_; }

 private:
  struct Tuning {
    int decisionFrames;
    float aimError;
    bool evades;    // sidesteps and dodges shots, circles at range
    bool leads;     // aims where a moving enemy will be
    bool collects;  // walks to floor items
    bool baits;     // with fists, lets a foe swing at the air before stepping in
  };
  static Tuning tuningOf(const std::string& style);

  // The interactable control of an open window, and where on the screen to click it.
  struct Control {
    const gl::GameObject* object = nullptr;
    bool located = false;
    gl::Vec2 screen;
  };
  Control openControl(const gl::World& world, const gl::UiSystem& ui) const;
  Control locate(const gl::World& world, const gl::UiSystem& ui, const char* name) const;
  // The store item worth buying now, if any: none leaves the store to be closed.
  Control storeChoice(const gl::World& world, const gl::UiSystem& ui) const;
  void press(gl::Input& input, const Control& control);

  // An enemy in play as the bot sees it this decision.
  struct Foe {
    const attackPlayer* enemy = nullptr;
    gl::Vec2 at;
    gl::Vec2 velocity;
    float distance = 0.0f;
    int hops = 0;  // cells on the way to it; large when it can't be reached
    bool melee = false;
    bool reachable = false;  // the inmate can walk up to it
    bool seen = false;       // a shot from the inmate reaches it
    float weight = 1.0f;     // how much it counts when backing away
    // Melee foes: from its weapon to the inmate's centre, and the centre distance within which
    // its swing comes closer (none for a zombie, which swings on its timer wherever the inmate
    // is).
    float weaponGap = std::numeric_limits<float>::max();
    float swingNear = std::numeric_limits<float>::max();
    bool loaded = false;  // a melee foe that may swing before the inmate could step in and out
  };
  // What one decision chose to inject.
  struct Plan {
    gl::Vec2 walk;
    gl::Vec2 aim;
    bool dodge = false;
    Action action = Action::Idle;
  };

  void play(const gl::World& world, gl::Input& input);
  void decide(const gl::World& world, gl::Input& input, const CharacterStats& player);
  void seeFoes(const gl::World& world, const arena::ArenaMap* map, gl::Vec2 here);
  void pressButtons(gl::Input& input, const CharacterStats& player, float health);
  // Each says whether there was a foe to fight.
  bool fightWithFists(const arena::ArenaMap* map, gl::Vec2 here, float health, Plan& plan);
  // The skilled way with fists: it keeps out of the reach of every foe that may swing, lets
  // them swing at the air, and steps in to punch one that just has.
  bool baitAndPunch(const arena::ArenaMap* map, gl::Vec2 here, float stamina, Plan& plan);
  bool fightWithGun(const arena::ArenaMap* map, gl::Vec2 here, Plan& plan);
  // Where to aim to hit the foe: where it is, or for the skilled one where it will be.
  gl::Vec2 aimPoint(const Foe& foe, gl::Vec2 here) const;
  bool collect(const gl::World& world, const arena::ArenaMap* map, gl::Vec2 here, Plan& plan);
  bool lure(const arena::ArenaMap* map, gl::Vec2 here, Plan& plan);
  bool evadeShots(const gl::World& world, const arena::ArenaMap* map, const CharacterStats& player,
                  Plan& plan);
  bool canDodge(const CharacterStats& player, const arena::ArenaMap* map, gl::Vec2 here,
                gl::Vec2 way) const;
  void unstick(const CharacterStats& player, gl::Vec2 here, Plan& plan);
  void inject(gl::Input& input, const Plan& plan);
  void releaseAll(gl::Input& input);

  // The way to walk that leaves the foes behind without running into a wall or a corner.
  // With loadedOnly, only the foes that may swing soon count.
  gl::Vec2 fleeDirection(const arena::ArenaMap* map, gl::Vec2 from, bool loadedOnly = false);
  gl::Vec2 openWay(const arena::ArenaMap* map, gl::Vec2 from, gl::Vec2 wanted) const;
  // Where to stand so that the foe's own walk brings it out to where the inmate can get at it.
  bool lureSpot(const arena::ArenaMap& map, const Foe& foe, gl::Vec2 here, gl::Vec2& spot);

  std::string style_;
  Tuning tuning_;
  gl::Random random_;
  Action action_ = Action::Idle;
  gl::Vec2 target_;
  // Frames until the next decision in play; the sticks and buttons hold until then.
  int untilDecision_ = 0;
  int decisions_ = 0;
  // The pointer went down on a control last frame; it goes up on it this frame, which clicks.
  bool pointerDown_ = false;
  gl::Vec2 pointerAt_;
  int pressPause_ = 0;
  bool windowSeen_ = false;
  int presses_ = 0;
  int buys_ = 0;
  int dodges_ = 0;
  int switches_ = 0;
  int pills_ = 0;
  // Gameplay buttons take a decision down and one up; these count the frames until the next.
  bool switchDown_ = false;
  int switchPause_ = 0;
  bool pillsDown_ = false;
  int pillsPause_ = 0;

  // This decision's foes, and where each stood at the last one (by enemy), to see them move.
  std::vector<Foe> foes_;
  std::vector<Foe> lastFoes_;
  double lastSeenTime_ = 0.0;
  // Lookup results, kept between frames so a decision allocates nothing.
  std::vector<gl::GameObject*> found_;
  std::vector<ItemLifeSpan*> items_;

  // The walls as the inmate's body meets them, and the ways round them.
  BotMap ways_;
  // The enemy's side of a wall, searched for the lure, and its queue.
  std::vector<int> foeFrom_;
  std::vector<int> lureFrontier_;
  // Floor items are looked for once in kItemScanFrames; the nearest worth the walk, if any.
  int itemScan_ = 0;
  bool itemSeen_ = false;
  gl::Vec2 itemAt_;

  // Stuck against something: where it stood when it began walking, the frames it has walked
  // since, and the way and frames left of walking out.
  gl::Vec2 stuckFrom_;
  int stuckFrames_ = 0;
  int unstick_ = 0;
  gl::Vec2 unstickWay_;
  // The way it backed off or circled last, kept so it doesn't dither between two.
  gl::Vec2 fleeWay_;
  float circleSide_ = 1.0f;
  // Frames with foes in play and none to get at; the side the lure tries next.
  int unreachableFrames_ = 0;
  int lureTry_ = -1;
  float lureShift_ = 0.0f;
};

// The run is over: the inmate dead with the game-over scene loaded, or the last riot wave
// cleared and rated by the player model (which rates a wave a frame after it ends).
bool runEnded(gl::World& world);

}  // namespace gravelock
