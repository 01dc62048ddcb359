// Input: the named buttons, axes and sticks the game reads, fed by keyboard and mouse, game
// controllers, touch and injected input, latched once a frame behind a stack of modal overlays.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/runtime/Service.h"

namespace gl {

class Window;
class World;

enum class InputButton : uint8_t {
  Submit,
  Cancel,
  LB,
  RB,
  Fire,
  Dodge,
  Reload,
  Consumable1,
  Consumable2,
  Consumable3,
  Consumable4,
  Fury,
  Pause,
  Count
};

enum class InputAxis : uint8_t { Horizontal, Vertical, DPadHorizontal, DPadVertical, Count };

// The two analog sticks: walking and aiming. Their vectors point the world's way (+y up) and
// are no longer than 1.
enum class Stick : uint8_t { Walk, Aim, Count };

enum class InputDevice : uint8_t { KeyboardMouse, Gamepad, Touch };

// Analog: the aim stick aims and fires together. Buttons: fire is its own button and the mouse
// pointer aims without a button held.
enum class AimMode : uint8_t { Analog, Buttons };

constexpr size_t kButtonCount = static_cast<size_t>(InputButton::Count);
constexpr size_t kAxisCount = static_cast<size_t>(InputAxis::Count);
constexpr size_t kStickCount = static_cast<size_t>(Stick::Count);

// The names code and content use for the buttons and axes ("Submit", "Horizontal", ...).
std::string_view buttonName(InputButton button);
std::string_view axisName(InputAxis axis);
std::optional<InputButton> buttonNamed(std::string_view name);
std::optional<InputAxis> axisNamed(std::string_view name);

// The layer of the input stack a read is made for. Gameplay reads get input only while no
// modal overlay is open; an overlay's reads get it only while that overlay is on top.
struct InputScope {
  uint32_t id = 0;
  constexpr bool operator==(const InputScope&) const = default;
};
inline constexpr InputScope kGameplay{};

// Positions are render-target pixels, origin top-left, +y down (as SDL and the UI draw them).
struct PointerState {
  Vec2 position;
  bool down = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

struct TouchPoint {
  int64_t id = 0;
  Vec2 position;
  bool down = false;
  bool began = false;  // touched this frame
  bool ended = false;  // lifted this frame (a tap within one frame has both)
};

class Input final : public Service {
 public:
  static constexpr float kDefaultDeadZone = 0.2f;
  static constexpr size_t kMaxTouches = 10;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Adds itself to the world's services. With a window it takes the window's events and opens
  // game controllers, including ones plugged in later; without one (headless) only injected
  // input and handleEvent feed it. Add it before the UI so the UI sees this frame's input.
  void attach(World& world, Window* window);

  // Every device event goes through here: the window's, and synthetic ones from tests.
  void handleEvent(const SDL_Event& event);

  // Reads, stable for the whole frame: pressed and released last exactly one frame.
  bool held(InputButton button, InputScope scope = kGameplay) const;
  bool pressed(InputButton button, InputScope scope = kGameplay) const;
  bool released(InputButton button, InputScope scope = kGameplay) const;
  // In -1..1; +1 is right or up.
  float axis(InputAxis axis, InputScope scope = kGameplay) const;
  // Exactly zero when no device deflects it.
  Vec2 stick(Stick stick, InputScope scope = kGameplay) const;
  // The same reads by name; an unknown name reads as not held (and asserts in debug builds).
  bool held(std::string_view name, InputScope scope = kGameplay) const;
  bool pressed(std::string_view name, InputScope scope = kGameplay) const;
  bool released(std::string_view name, InputScope scope = kGameplay) const;
  float axis(std::string_view name, InputScope scope = kGameplay) const;

  // The primary pointer (mouse, left button) as gameplay sees it: its buttons read as up while
  // a press is consumed by the UI or another layer owns the input.
  Vec2 pointerPosition() const { return pointer_.position; }
  bool pointerHeld(InputScope scope = kGameplay) const;
  bool pointerPressed(InputScope scope = kGameplay) const;
  bool pointerReleased(InputScope scope = kGameplay) const;

  // The raw devices, for the UI's event system, which routes them itself.
  const PointerState& pointer() const { return pointer_; }
  std::span<const TouchPoint> touches() const { return {touches_.data(), touchCount_}; }

  // A press the UI used: the button (or the pointer's) reads as up for everyone until it is
  // released, so a "Submit" that pressed a button, or a click on one, reaches no gameplay.
  void consume(InputButton button);
  void consumePointer();
  bool pointerConsumed() const { return pointerConsumed_; }

  // The stack of modal overlays (menus, the store, the pause panel, dialogs). Changes take
  // effect when the next frame's input is read, so the frame an overlay opens or closes in
  // delivers its input to one layer only.
  InputScope pushOverlay();
  void popOverlay(InputScope scope);
  // The layer that owns this frame's input: the top overlay, or kGameplay.
  InputScope topScope() const { return top_; }
  bool overlayOpen() const { return top_ != kGameplay; }
  bool readable(InputScope scope) const { return scope == top_; }

  // Mouse aiming points from this screen position (the player's) to the pointer.
  void setAimOrigin(Vec2 screenPosition) { aimOrigin_ = screenPosition; }
  Vec2 aimOrigin() const { return aimOrigin_; }
  void setAimMode(AimMode mode) { aimMode_ = mode; }
  AimMode aimMode() const { return aimMode_; }
  // Radial dead zone of the game controllers' sticks, as a fraction of full deflection.
  void setDeadZone(float deadZone) { deadZone_ = deadZone; }
  float deadZone() const { return deadZone_; }
  // The device of the last deliberate input; touch controls show only while it is Touch.
  InputDevice lastDevice() const { return lastDevice_; }

  // The render target's size; with a window it follows the window, headless it stays as set.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // The on-screen controls (sticks, touch buttons) report here while the UI handles this
  // frame's input, so what they report is read in the same frame.
  void setScreenStick(Stick stick, Vec2 value) { screenSticks_[index(stick)] = value; }
  void setScreenButton(InputButton button, bool down);

  // Injected input (tests, the autoplay bot) behaves as a device: it holds what it is given
  // until told otherwise, and is latched with the next frame's input like the others.
  void inject(InputButton button, bool down);
  void injectAxis(InputAxis axis, float value);
  void injectStick(Stick stick, Vec2 value);
  void injectPointer(Vec2 position, bool down);
  void injectTouch(int64_t finger, Vec2 position, bool down);

  size_t gamepadCount() const { return pads_.size(); }

  // A raw key that went down since the last frame, for debug keys no named button maps to.
  bool keyPressed(SDL_Scancode key) const { return keysPressed_[key]; }

  // Service: latches what the devices did since the last frame.
  void readInput(World& world) override;

 private:
  using ButtonBits = std::bitset<kButtonCount>;
  struct ControllerCloser {
    void operator()(SDL_GameController* c) const;
  };
  struct Pad {
    SDL_JoystickID instance = -1;
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    uint32_t buttons = 0;     // SDL_GameControllerButton bits held
    uint32_t buttonTaps = 0;  // went down since the last latch
    uint32_t axisTaps = 0;    // triggers pulled past the threshold since the last latch
  };
  struct Finger {
    int64_t id = 0;
    Vec2 position;
    bool used = false;
    bool down = false;
    bool began = false;
  };

  static size_t index(InputButton b) { return static_cast<size_t>(b); }
  static size_t index(InputAxis a) { return static_cast<size_t>(a); }
  static size_t index(Stick s) { return static_cast<size_t>(s); }

  Pad& padFor(SDL_JoystickID instance);
  void openController(int deviceIndex);
  void closeController(SDL_JoystickID instance);
  void fingerEvent(int64_t id, Vec2 position, bool down);
  void latchButtons();
  void latchAxes();
  ButtonBits combined() const;
  Vec2 padStick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis) const;
  Vec2 keyVector(SDL_Scancode left, SDL_Scancode right, SDL_Scancode down, SDL_Scancode up) const;
  Vec2 mouseAim() const;

  World* world_ = nullptr;
  Window* window_ = nullptr;
  bool controllersInitialised_ = false;

  // Live device state, written by events as they arrive.
  std::bitset<SDL_NUM_SCANCODES> keys_;
  std::bitset<SDL_NUM_SCANCODES> keyTaps_;
  std::bitset<SDL_NUM_SCANCODES> keysPressed_;  // keyTaps_ as latched for the frame
  Vec2 mouseWindowPosition_;
  bool mouseDown_ = false;
  bool mouseTap_ = false;
  bool mouseSeen_ = false;
  int wheelUp_ = 0;
  int wheelDown_ = 0;
  std::vector<Pad> pads_;
  std::array<Finger, kMaxTouches> fingers_{};
  ButtonBits injected_;
  ButtonBits injectedTaps_;
  std::array<float, kAxisCount> injectedAxes_{};
  std::array<Vec2, kStickCount> injectedSticks_{};
  ButtonBits screenButtons_;
  std::array<Vec2, kStickCount> screenSticks_{};

  // Latched for the frame.
  ButtonBits deviceHeld_;  // every source but the pointer and the on-screen buttons
  ButtonBits previous_;    // what the last frame finally read
  ButtonBits consumed_;
  bool pointerFire_ = false;
  bool pointerConsumed_ = false;
  bool pointerPreviousDown_ = false;
  PointerState pointer_;
  std::array<TouchPoint, kMaxTouches> touches_{};
  size_t touchCount_ = 0;
  std::array<float, kAxisCount> axes_{};
  Vec2 pointerScale_{1.0f, 1.0f};

  std::vector<InputScope> stack_;
  uint32_t nextScope_ = 1;
  InputScope top_ = kGameplay;

  Vec2 aimOrigin_;
  AimMode aimMode_ = AimMode::Analog;
  float deadZone_ = kDefaultDeadZone;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
};

}  // namespace gl
