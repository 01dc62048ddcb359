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
// nearest enemy and punches it.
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

  // The windows of the wave flow and the control that closes each: the weapon store's close
  // control, and the continue control of the stage-complete and game-complete screens.
  static constexpr const char* kWindowControls[] = {arena::kStoreCloseButton,
                                                    arena::kContinueButton};

  enum class Action { Idle, Walk, Punch, Press };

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
  int presses() const { return presses_; }
  int dodges() const { return dodges_; }

 private:
  // The interactable control of an open window, and where on the screen to click it.
  struct Control {
    const gl::GameObject* object = nullptr;
    bool located = false;
    gl::Vec2 screen;
  };
  Control openControl(const gl::World& world, const gl::UiSystem& ui) const;
  void press(gl::Input& input, const Control& control);
  void fight(gl::Input& input);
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
  int dodges_ = 0;
  // The search's lists, kept between frames so walking allocates nothing. next_ holds, for each
  // cell the last search reached, its next step towards the goal (-1: not reached).
  std::vector<int> next_;
  std::vector<int> frontier_;
};

// The run is over: the inmate dead with the game-over scene loaded, or the last riot wave
// cleared.
bool runEnded(gl::World& world);

}  // namespace gravelock
