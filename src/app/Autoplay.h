// Autoplay: the bot that plays a run through injected input, exactly as a person's devices would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

namespace arena {
class ArenaMap;
}

// The bot's styles; the first is the one a bare --autoplay picks. A brawler walks to the
// nearest enemy and punches it, or with a gun in hand keeps its distance and shoots; between
// waves it buys a pistol, its ammunition and pills.
inline constexpr const char* kAutoplayStyles[] = {"brawler"};

class Autoplay {
 public:
  // Centre to centre, the distance at which the brawler stops walking and only punches: the
  // inmate's body and an enemy's nearly touch there.
  static constexpr float kPunchReach = 1.0f;
  // Within this distance it aims (and so, in analog aiming, swings) at the enemy.
  static constexpr float kAimRange = 2.5f;
  // Below this share of its starting health the inmate dodges now and then.
  static constexpr float kLowHealth = 0.35f;
  static constexpr float kDodgeRange = 2.0f;
  // One frame in this many, while low and under attack.
  static constexpr int kDodgeOdds = 60;
  // Half the inmate's width, kept clear of walls when it walks a straight line.
  static constexpr float kBodyRadius = 0.5f;
  // Frames between presses of a window's control, so a window that takes a frame to close is
  // not pressed twice.
  static constexpr int kPressPause = 20;
  // With a gun it holds the nearest enemy between these distances: beyond fists' reach, yet
  // close enough that shots seldom miss.
  static constexpr float kKeepNear = 5.0f;
  static constexpr float kKeepFar = 7.0f;
  // It shoots at an enemy it can see within this distance.
  static constexpr float kFireRange = 9.0f;
  // With fists, below this share of health and with this many enemies within kCrowdRange, it
  // backs away instead of trading blows.
  static constexpr float kRetreatHealth = 0.4f;
  static constexpr int kCrowd = 2;
  static constexpr float kCrowdRange = 3.0f;
  // Below this share of health it swallows pills, when it has any.
  static constexpr float kPillsHealth = 0.5f;
  // Frames between presses of a gameplay button, so each press is its own edge and the game has
  // acted on the last one before the bot decides again.
  static constexpr int kButtonPause = 15;
  static constexpr int kPillsPause = 120;

  // The windows of the wave flow and the control that closes each: the weapon store's close
  // control, and the continue control of the stage-complete and game-complete screens.
  static constexpr const char* kWindowControls[] = {arena::kStoreCloseButton,
                                                    arena::kContinueButton};

  enum class Action { Idle, Walk, Punch, Shoot, Retreat, Press };

  // style is one of kAutoplayStyles. The seed feeds the bot's own generator, never the world's:
  // a draw from the world's would shift every draw the game makes after it.
  Autoplay(std::string style, uint64_t seed);

  // Reads the game (the player, the director's live enemies, the open windows) without changing
  // it, and injects this frame's input. Call it before the world's frame, which latches it.
  void beforeFrame(const gl::World& world, gl::Input& input, const gl::UiSystem& ui);

  // Which way it walks from one point to another: straight while nothing stands between them,
  // else along the shortest way round the walls of the map (none: straight). A unit vector, or
  // zero when the points meet.
  gl::Vec2 walkDirection(const arena::ArenaMap* map, gl::Vec2 from, gl::Vec2 to);

  const std::string& style() const { return style_; }
  // What it did in its last call.
  Action action() const { return action_; }
  // The world position it walked or aimed towards in its last call; meaningful while fighting.
  gl::Vec2 target() const { return target_; }
  // Clicks on any window's controls, the store's items among them.
  int presses() const { return presses_; }
  // Clicks on the store's items.
  int buys() const { return buys_; }
  int dodges() const { return dodges_; }
  int switches() const { return switches_; }
  int pills() const { return pills_; }

 private:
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
  void fight(gl::Input& input);
  // The way to walk that leaves the enemies in enemyAt_ behind without running into a wall.
  gl::Vec2 retreatDirection(const arena::ArenaMap* map, gl::Vec2 from) const;
  void releaseAll(gl::Input& input);
  // Finds the shortest way between two cells of the map, into next_; whether there is one.
  bool searchWay(const arena::ArenaMap& map, int from, int to);

  std::string style_;
  gl::Random random_;
  Action action_ = Action::Idle;
  gl::Vec2 target_;
  // The pointer went down on a control last frame; it goes up on it this frame, which clicks.
  bool pointerDown_ = false;
  gl::Vec2 pointerAt_;
  int pressPause_ = 0;
  int presses_ = 0;
  int buys_ = 0;
  int dodges_ = 0;
  int switches_ = 0;
  int pills_ = 0;
  // The pistol's clicks in the store now open: one buys it or, once owned, a load of its
  // ammunition; the rest of the cash goes on pills.
  int pistolClicks_ = 0;
  // Gameplay buttons take a frame down and one up; these count the frames until the next.
  bool switchDown_ = false;
  int switchPause_ = 0;
  bool pillsDown_ = false;
  int pillsPause_ = 0;
  // The search's lists, kept between frames so walking allocates nothing. next_ holds, for each
  // cell the last search reached, its next step towards the goal (-1: not reached).
  std::vector<int> next_;
  std::vector<int> frontier_;
  // Stuck against a wall: where it stood last frame, the frames it has not moved, and the way
  // and frames left of walking out.
  gl::Vec2 lastAt_;
  int stuckFrames_ = 0;
  int unstick_ = 0;
  gl::Vec2 unstickWay_;
  // Where this frame's enemies in play stand.
  std::vector<gl::Vec2> enemyAt_;
};

// The run is over: the inmate dead with the game-over scene loaded, or the last riot wave
// cleared.
bool runEnded(gl::World& world);

}  // namespace gravelock
