/*
 * Turns window events and injected input into per-frame state that game code queries by button,
 * axis, stick or pointer. Events record what is down, plus taps for presses that may end before
 * the next frame; readInput then latches these into held buttons, axes, pointer and touches, and
 * clears the taps. Buttons, axes and the pointer are answered from that latched state, while
 * sticks read keys and pads as they stand. Queries pass a scope, which is checked before anything
 * is reported, and a consumed press is masked out until it has been let go.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/runtime/World.h"
#include "platform/window/Window.h"

namespace gl {
namespace {

// Indexed by the enumerator's value, so the order must match InputButton; buttonNamed turns a
// position back into a button the same way.
constexpr std::array<std::string_view, kButtonCount> kButtonNames = {
    "Submit",      "Cancel",      "LB",          "RB",          "Fire", "Dodge", "Reload",
    "Consumable1", "Consumable2", "Consumable3", "Consumable4", "Fury", "Pause"};
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {"Horizontal", "Vertical",
                                                                 "DPadHorizontal", "DPadVertical"};

// The default bindings of the keyboard and the game controllers.
struct KeyBinding {
  SDL_Scancode key;
  InputButton button;
};
// Several keys may share a button, which is then held while at least one of them is down. Escape
// also acts as Pause during gameplay, which latchButtons adds separately.
constexpr KeyBinding kKeyBindings[] = {
    {SDL_SCANCODE_RETURN, InputButton::Submit}, {SDL_SCANCODE_KP_ENTER, InputButton::Submit},
    {SDL_SCANCODE_ESCAPE, InputButton::Cancel}, {SDL_SCANCODE_BACKSPACE, InputButton::Cancel},
    {SDL_SCANCODE_Q, InputButton::LB},          {SDL_SCANCODE_E, InputButton::RB},
    {SDL_SCANCODE_R, InputButton::Reload},      {SDL_SCANCODE_1, InputButton::Consumable1},
    {SDL_SCANCODE_2, InputButton::Consumable2}, {SDL_SCANCODE_3, InputButton::Consumable3},
    {SDL_SCANCODE_4, InputButton::Consumable4}, {SDL_SCANCODE_F, InputButton::Fury},
    {SDL_SCANCODE_P, InputButton::Pause},       {SDL_SCANCODE_SPACE, InputButton::Dodge},
    {SDL_SCANCODE_LCTRL, InputButton::Fire},    {SDL_SCANCODE_RCTRL, InputButton::Fire},
};

struct PadBinding {
  SDL_GameControllerButton pad;
  InputButton button;
};
// The triggers are missing here because SDL reports them as axes; latchButtons maps them to Fire
// and Dodge.
constexpr PadBinding kPadBindings[] = {
    {SDL_CONTROLLER_BUTTON_A, InputButton::Submit},
    {SDL_CONTROLLER_BUTTON_B, InputButton::Cancel},
    {SDL_CONTROLLER_BUTTON_X, InputButton::Reload},
    {SDL_CONTROLLER_BUTTON_Y, InputButton::Fury},
    {SDL_CONTROLLER_BUTTON_START, InputButton::Pause},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputButton::LB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputButton::RB},
    // With no overlay open the d-pad picks consumables; in menus it navigates.
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputButton::Consumable1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputButton::Consumable2},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputButton::Consumable3},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputButton::Consumable4},
};

// Used both for the held state of a trigger and for noticing a quick pull in handleEvent, so the
// two agree on what counts as pressed.
constexpr float kTriggerThreshold = 0.5f;
// A stick or trigger past this much deflection counts as the player picking up the pad.
constexpr float kDeviceSwitchThreshold = 0.5f;

uint32_t bit(SDL_GameControllerButton b) {
  return 1u << static_cast<unsigned>(b);
}

// The larger of two readings wins, so one device cannot cancel another's input.
float stronger(float a, float b) {
  // Compares size without sign. On a tie the first argument stays, so the order of calls sets the
  // priority: a key at +1 against a d-pad at -1 gives +1.
  return std::fabs(b) > std::fabs(a) ? b : a;
}

Vec2 radialDeadZone(Vec2 v, float deadZone) {
  float length = v.length();
  if (length <= deadZone || length <= 0.0f) return {};
  float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return v * (scaled / length);
}

}  // namespace

std::string_view buttonName(InputButton button) {
  return kButtonNames[static_cast<size_t>(button)];
}
std::string_view axisName(InputAxis axis) {
  return kAxisNames[static_cast<size_t>(axis)];
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<InputButton> buttonNamed(std::string_view name) {
  for (size_t i = 0; i < kButtonCount; ++i)
    if (kButtonNames[i] == name) return static_cast<InputButton>(i);
  return std::nullopt;
}

std::optional<InputAxis> axisNamed(std::string_view name) {
  for (size_t i = 0; i < kAxisCount; ++i)
    if (kAxisNames[i] == name) return static_cast<InputAxis>(i);
  return std::nullopt;
}

void Input::ControllerCloser::operator()(SDL_GameController* c) const {
  SDL_GameControllerClose(c);
}

Input::Input() {
  pads_.reserve(4);
  stack_.reserve(8);
}

Input::~Input() {
  if (world_) world_->removeService(*this);
  pads_.clear();  // the controllers close before their subsystem goes
  if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Without a window this stops after registering the service: there is no listener and no
// controller subsystem, so input arrives through direct calls to handleEvent and the inject
// functions.
void Input::attach(World& world, Window* window) {
  world_ = &world;
  world.addService(*this);
  window_ = window;
  if (!window) return;
  window->addEventListener([this](const SDL_Event& e) { handleEvent(e); });
  // Controllers already plugged in arrive as device-added events once the subsystem is up.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    controllersInitialised_ = true;
  else
    log(std::string("Input: game controllers are unavailable (") + SDL_GetError() + ")");
}

// At least 1 in each direction, so a size of zero is not stored.
void Input::setScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// Finds the pad for an SDL instance id, adding an empty one if it is new. The reference points
// into pads_, so don't keep it across a call that may add or remove a pad.
Input::Pad& Input::padFor(SDL_JoystickID instance) {
  for (Pad& p : pads_)
    if (p.instance == instance) return p;
  Pad& p = pads_.emplace_back();
  p.instance = instance;
  return p;
}

void Input::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log(std::string("Input: couldn't open a game controller (") + SDL_GetError() + ")");
    return;
  }
  // Later events name the controller by its instance id, not by the device index it was opened
  // with, so the pad is filed under that id.
  Pad& pad = padFor(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
  if (pad.controller) {
    SDL_GameControllerClose(c);  // opened twice: SDL counts references, keep one
    return;
  }
  pad.controller.reset(c);
  const char* name = SDL_GameControllerName(c);
  log(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
}

void Input::closeController(SDL_JoystickID instance) {
  // Whatever it held goes up, and is seen released at the next latch.
  std::erase_if(pads_, [instance](const Pad& p) { return p.instance == instance; });
}

// Tracks a finger from its first contact until readInput has reported its end. A finger that
// lifted but is not yet reported keeps its slot, so a new touch with the same id takes another
// slot and the first tap is not lost.
void Input::fingerEvent(int64_t id, Vec2 position, bool down) {
  Finger* slot = nullptr;
  for (Finger& f : fingers_)
    if (f.used && f.id == id && (f.down || !down)) slot = &f;
  if (!slot) {
    // A lift from a finger that isn't tracked has nothing to end.
    if (!down) return;
    for (Finger& f : fingers_)
      if (!f.used) {
        slot = &f;
        break;
      }
    if (!slot) return;  // more fingers than we track
    *slot = Finger{id, position, true, true, true};
    return;
  }
  slot->position = position;
  slot->down = down;
}

// Records state between frames; buttons, axes and the pointer show the change after the next
// readInput. Each press sets both a state and a tap, and a release clears the state alone, so a
// press shorter than a frame is still seen.
void Input::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is not a new press and must not set another tap.
      if (e.key.repeat) break;
      keys_.set(e.key.keysym.scancode);
      keyTaps_.set(e.key.keysym.scancode);
      lastDevice_ = InputDevice::KeyboardMouse;
      break;
    case SDL_KEYUP:
      keys_.reset(e.key.keysym.scancode);
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus never send their release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The taps stay, so a key pressed just before the focus went still counts for one frame.
        keys_.reset();
        mouseDown_ = false;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
      mouseWindowPosition_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      mouseSeen_ = true;
      lastDevice_ = InputDevice::KeyboardMouse;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseWindowPosition_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      mouseSeen_ = true;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      if (mouseDown_) mouseTap_ = true;
      lastDevice_ = InputDevice::KeyboardMouse;
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel is turned back, so both settings agree on which way is up. Only the sign
      // counts: an event of 3 steps adds one notch.
      int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (y > 0) ++wheelUp_;
      if (y < 0) ++wheelDown_;
      lastDevice_ = InputDevice::KeyboardMouse;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here the field is a device index, while on removal it is an instance id, which is why the
      // two handlers take different types.
      openController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // The masks have 32 bits, and shifting by 32 or more is undefined.
      if (e.cbutton.button >= 32) break;
      Pad& pad = padFor(e.cbutton.which);
      uint32_t b = 1u << e.cbutton.button;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        pad.buttons |= b;
        pad.buttonTaps |= b;
        lastDevice_ = InputDevice::Gamepad;
      } else {
        pad.buttons &= ~b;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
      Pad& pad = padFor(e.caxis.which);
      // The lowest raw value, -32768, falls just below -1 after the division, hence the clamp.
      float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      // Only the upward crossing is a tap: going from 0.3 to 0.7 sets it, from 0.7 to 0.9 does
      // not.
      if (pad.axes[e.caxis.axis] <= kTriggerThreshold && v > kTriggerThreshold)
        pad.axisTaps |= 1u << e.caxis.axis;
      pad.axes[e.caxis.axis] = v;
      if (std::fabs(v) > kDeviceSwitchThreshold) lastDevice_ = InputDevice::Gamepad;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
      // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 wide becomes
      // 960.
      Vec2 p{e.tfinger.x * static_cast<float>(screenWidth_),
             e.tfinger.y * static_cast<float>(screenHeight_)};
      // Motion counts as down, so just the finger-up event ends a touch.
      fingerEvent(e.tfinger.fingerId, p, e.type != SDL_FINGERUP);
      if (e.type == SDL_FINGERDOWN) lastDevice_ = InputDevice::Touch;
      break;
    }
    default:
      break;
  }
}

// The button stays down until it is injected as up. The tap makes a down followed by an up before
// the next latch count for one frame.
void Input::inject(InputButton button, bool down) {
  injected_[index(button)] = down;
  if (down) injectedTaps_.set(index(button));
}

void Input::injectAxis(InputAxis axis, float value) {
  injectedAxes_[index(axis)] = std::clamp(value, -1.0f, 1.0f);
}

// Longer vectors are cut to length 1 in the same direction: (3, 4) becomes (0.6, 0.8).
void Input::injectStick(Stick stick, Vec2 value) {
  float length = value.length();
  injectedSticks_[index(stick)] = length > 1.0f ? value / length : value;
}

// Takes screen pixels, but the stored position is in window units, which latchButtons scales up
// again. With a scale of 2, x = 300 is stored as 150 and read back as 300.
void Input::injectPointer(Vec2 position, bool down) {
  mouseWindowPosition_ = {position.x / pointerScale_.x, position.y / pointerScale_.y};
  mouseSeen_ = true;
  if (down && !mouseDown_) mouseTap_ = true;
  mouseDown_ = down;
  lastDevice_ = InputDevice::KeyboardMouse;
}

void Input::injectTouch(int64_t finger, Vec2 position, bool down) {
  fingerEvent(finger, position, down);
  if (down) lastDevice_ = InputDevice::Touch;
}

// Takes effect at once instead of at the next latch. Call it after readInput: a button set down
// before it would already count as down in the previous frame, and pressed would miss it.
void Input::setScreenButton(InputButton button, bool down) {
  screenButtons_[index(button)] = down;
}

// Hides the button until it has been let go. Pressed and consumed in frame 1 and lifted in frame
// 3, it reports no release in frame 3, and a press in frame 4 counts again.
void Input::consume(InputButton button) {
  consumed_.set(index(button));
}

// Also takes back the Fire that the pointer was giving, at once, through combined.
void Input::consumePointer() {
  pointerConsumed_ = true;
}

// Scopes come from a counter, so a newly opened overlay does not reuse the number of one just
// closed. The change of top scope is seen at the next readInput.
InputScope Input::pushOverlay() {
  InputScope scope{nextScope_++};
  stack_.push_back(scope);
  return scope;
}

// Removes by value, so overlays may close in any order, and closing one twice does nothing.
void Input::popOverlay(InputScope scope) {
  std::erase(stack_, scope);
}

// The buttons before consumed ones are masked out. Consuming the pointer removes its own Fire, but
// a key or trigger holding Fire still counts.
Input::ButtonBits Input::combined() const {
  ButtonBits bits = deviceHeld_ | screenButtons_;
  if (pointerFire_ && !pointerConsumed_) bits.set(index(InputButton::Fire));
  return bits;
}

// Call once per frame, after the events and before the queries; a second call would turn this
// frame's presses into held buttons.
void Input::readInput(World&) {
  if (window_ && window_->sdlWindow()) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
    if (window_->sdlRenderer()) SDL_GetRendererOutputSize(window_->sdlRenderer(), &pw, &ph);
    // A size of zero keeps the last known size and scale. The renderer can have more pixels than
    // the window has units: 3200 over 1600 gives a scale of 2.
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
      setScreenSize(pw, ph);
      pointerScale_ = {static_cast<float>(pw) / static_cast<float>(ww),
                       static_cast<float>(ph) / static_cast<float>(wh)};
    }
  }
  // Must come before latchButtons, which uses the top scope to decide whether Escape pauses.
  top_ = stack_.empty() ? kGameplay : stack_.back();
  latchButtons();
  latchAxes();
  // Both latches above read the key taps, so they are cleared only now.
  keysPressed_ = keyTaps_;
  keyTaps_.reset();

  touchCount_ = 0;
  for (Finger& f : fingers_) {
    if (!f.used) continue;
    // A lifted finger is reported once as ended before its slot is freed. One that touched and
    // lifted within a frame is reported as begun and ended together.
    touches_[touchCount_++] = TouchPoint{f.id, f.position, f.down, f.began, !f.down};
    f.began = false;
    if (!f.down) f.used = false;
  }
}

// Builds this frame's buttons and pointer from states and taps, then clears the taps, so each tap
// lasts one frame.
void Input::latchButtons() {
  // Taken before deviceHeld_ and the pointer are overwritten, as it must describe the last frame.
  const ButtonBits previousRaw = combined();
  previous_ = previousRaw & ~consumed_;

  // A key or button that went down and up between two frames still counts as held for one.
  ButtonBits held = injected_ | injectedTaps_;
  for (const KeyBinding& k : kKeyBindings)
    if (keys_[k.key] || keyTaps_[k.key]) held.set(index(k.button));
  // Escape is "Cancel" for overlays; it pauses only when none is open.
  if (top_ == kGameplay && (keys_[SDL_SCANCODE_ESCAPE] || keyTaps_[SDL_SCANCODE_ESCAPE]))
    held.set(index(InputButton::Pause));
  // A wheel notch is a press of one frame.
  if (wheelUp_ > 0) held.set(index(InputButton::LB));
  // Several notches in one frame make a single press.
  if (wheelDown_ > 0) held.set(index(InputButton::RB));
  for (Pad& pad : pads_) {
    uint32_t buttons = pad.buttons | pad.buttonTaps;
    for (const PadBinding& b : kPadBindings)
      if (buttons & bit(b.pad)) held.set(index(b.button));
    auto trigger = [&pad](SDL_GameControllerAxis a) {
      return pad.axes[a] > kTriggerThreshold || (pad.axisTaps & (1u << a)) != 0;
    };
    if (trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) held.set(index(InputButton::Fire));
    if (trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)) held.set(index(InputButton::Dodge));
    pad.buttonTaps = 0;
    pad.axisTaps = 0;
  }
  deviceHeld_ = held;
  injectedTaps_.reset();
  wheelUp_ = wheelDown_ = 0;

  const bool wasDown = pointer_.down;
  pointer_.position = {mouseWindowPosition_.x * pointerScale_.x,
                       mouseWindowPosition_.y * pointerScale_.y};
  // A click that ended before this frame still reads as pressed now, and as released in the next
  // frame.
  pointer_.down = mouseDown_ || mouseTap_;
  pointer_.pressed = pointer_.down && !wasDown;
  pointer_.released = !pointer_.down && wasDown;
  mouseTap_ = false;
  pointerFire_ = pointer_.down;
  // A consumed press stays consumed through its release frame, and no longer.
  if (!wasDown) pointerConsumed_ = false;
  pointerPreviousDown_ = wasDown;

  // A button stays consumed while it was down in the last frame. That covers the frame in which it
  // is released; one frame later the mark is dropped.
  consumed_ &= previousRaw;
}

// Merges the sources into one value per axis, the strongest winning. Horizontal and Vertical take
// keys, d-pad and left stick; the d-pad axes take the d-pad alone. Injected values are compared
// last.
void Input::latchAxes() {
  auto key = [this](SDL_Scancode a, SDL_Scancode b) {
    return static_cast<float>(keys_[b] || keyTaps_[b]) - static_cast<float>(keys_[a]);
  };
  // Holding A and D gives 0, while D together with the right arrow would give 2, hence the clamp.
  float horizontal =
      std::clamp(key(SDL_SCANCODE_A, SDL_SCANCODE_D) + key(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT),
                 -1.0f, 1.0f);
  float vertical = std::clamp(
      key(SDL_SCANCODE_S, SDL_SCANCODE_W) + key(SDL_SCANCODE_DOWN, SDL_SCANCODE_UP), -1.0f, 1.0f);
  float dpadH = 0.0f, dpadV = 0.0f;
  for (const Pad& pad : pads_) {
    auto on = [&pad](SDL_GameControllerButton b) {
      return static_cast<float>((pad.buttons & bit(b)) != 0);
    };
    float h = on(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - on(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    float v = on(SDL_CONTROLLER_BUTTON_DPAD_UP) - on(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    dpadH = stronger(dpadH, h);
    dpadV = stronger(dpadV, v);
  }
  Vec2 left = padStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  horizontal = stronger(stronger(horizontal, dpadH), left.x);
  vertical = stronger(stronger(vertical, dpadV), left.y);

  axes_[index(InputAxis::Horizontal)] =
      stronger(horizontal, injectedAxes_[index(InputAxis::Horizontal)]);
  axes_[index(InputAxis::Vertical)] = stronger(vertical, injectedAxes_[index(InputAxis::Vertical)]);
  axes_[index(InputAxis::DPadHorizontal)] =
      stronger(dpadH, injectedAxes_[index(InputAxis::DPadHorizontal)]);
  axes_[index(InputAxis::DPadVertical)] =
      stronger(dpadV, injectedAxes_[index(InputAxis::DPadVertical)]);
}

// Picks the pad pushed furthest, measured after the dead zone, so an idle pad doesn't mask one in
// use. It returns zero when all are at rest.
Vec2 Input::padStick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis) const {
  Vec2 best;
  for (const Pad& pad : pads_) {
    // SDL's sticks point down for +y; ours point up.
    Vec2 v = radialDeadZone({pad.axes[xAxis], -pad.axes[yAxis]}, deadZone_);
    if (v.lengthSquared() > best.lengthSquared()) best = v;
  }
  return best;
}

// Normalised so a diagonal is no faster than a straight line: right and up give about (0.71,
// 0.71). Opposite keys cancel.
Vec2 Input::keyVector(SDL_Scancode left, SDL_Scancode right, SDL_Scancode down,
                      SDL_Scancode up) const {
  Vec2 v{static_cast<float>(keys_[right]) - static_cast<float>(keys_[left]),
         static_cast<float>(keys_[up]) - static_cast<float>(keys_[down])};
  return v.normalized();
}

// In Analog mode the mouse aims only while its button is down and not consumed; otherwise it aims
// as long as keyboard or mouse was the last device used. A pad or touch therefore stops a resting
// mouse from steering.
Vec2 Input::mouseAim() const {
  if (!mouseSeen_) return {};
  if (aimMode_ == AimMode::Analog) {
    if (!pointer_.down || pointerConsumed_) return {};
  } else if (lastDevice_ != InputDevice::KeyboardMouse) {
    return {};
  }
  Vec2 d = pointer_.position - aimOrigin_;
  // Screen y grows downwards and sticks point up for +y, hence the sign. With the origin at (400,
  // 300), a pointer at (400, 200) gives (0, 1).
  return Vec2{d.x, -d.y}.normalized();
}

bool Input::held(InputButton button, InputScope scope) const {
  return readable(scope) && (combined() & ~consumed_)[index(button)];
}

// Down now and not in the last latched frame, so it stays true for repeated queries until the next
// readInput.
bool Input::pressed(InputButton button, InputScope scope) const {
  return held(button, scope) && !previous_[index(button)];
}

bool Input::released(InputButton button, InputScope scope) const {
  return readable(scope) && !(combined() & ~consumed_)[index(button)] && previous_[index(button)];
}

float Input::axis(InputAxis axis, InputScope scope) const {
  return readable(scope) ? axes_[index(axis)] : 0.0f;
}

// Sources are not added together. Keys and pads are read as they stand, not as latched.
Vec2 Input::stick(Stick stick, InputScope scope) const {
  if (!readable(scope)) return {};
  // The first source that deflects the stick wins: injected, on-screen, pad, keys, mouse.
  const size_t i = index(stick);
  if (injectedSticks_[i] != Vec2{}) return injectedSticks_[i];
  if (screenSticks_[i] != Vec2{}) return screenSticks_[i];
  // The arrow keys also move the Horizontal and Vertical axes, but here they belong to the other
  // stick; Walk takes just the letter keys.
  if (stick == Stick::Walk) {
    if (Vec2 v = padStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); v != Vec2{})
      return v;
    return keyVector(SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_S, SDL_SCANCODE_W);
  }
  if (Vec2 v = padStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); v != Vec2{})
    return v;
  if (Vec2 v = keyVector(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP);
      v != Vec2{})
    return v;
  return mouseAim();
}

// The overloads by name look the name up on each call. An unknown name stops at the assert in
// debug builds and reads as not held when asserts are off.
bool Input::held(std::string_view name, InputScope scope) const {
  std::optional<InputButton> b = buttonNamed(name);
  assert(b && "no input button of that name");
  return b && held(*b, scope);
}

bool Input::pressed(std::string_view name, InputScope scope) const {
  std::optional<InputButton> b = buttonNamed(name);
  assert(b && "no input button of that name");
  return b && pressed(*b, scope);
}

bool Input::released(std::string_view name, InputScope scope) const {
  std::optional<InputButton> b = buttonNamed(name);
  assert(b && "no input button of that name");
  return b && released(*b, scope);
}

// With asserts off, an unknown name reads as an axis at rest.
float Input::axis(std::string_view name, InputScope scope) const {
  std::optional<InputAxis> a = axisNamed(name);
  assert(a && "no input axis of that name");
  return a ? axis(*a, scope) : 0.0f;
}

bool Input::pointerHeld(InputScope scope) const {
  return readable(scope) && pointer_.down && !pointerConsumed_;
}

bool Input::pointerPressed(InputScope scope) const {
  return pointerHeld(scope) && pointer_.pressed;
}

// The consumed mark lasts through the release frame, so whoever consumed the press also keeps
// others from seeing its release.
bool Input::pointerReleased(InputScope scope) const {
  return readable(scope) && pointer_.released && !pointerConsumed_;
}

}  // namespace gl
