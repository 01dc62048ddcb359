// Pointers, touches, the selection and its navigation, and the input stack, through the same
// event path the window feeds.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Slider.h"

namespace gltest {
namespace {

// Gameplay as a component sees it: what it read in its frame step.
class GameplayProbe : public gl::Component {
  GL_COMPONENT(GameplayProbe)
  int submits = 0;
  // Grows by one for every frame Fire is held, not once per press; a click() that holds the button
  // for a single frame adds exactly 1.
  int fires = 0;

 protected:
  void onFrameStep() override {
    gl::Input* in = world().findService<gl::Input>();
    submits += in->pressed("Submit");
    fires += in->held(gl::InputButton::Fire);
  }
};

class EventSystem : public UiFixture {
 protected:
  // The base constructor has attached the input service by now, so the probe's unchecked
  // findService has something to find in the first frame step.
  EventSystem() { probe = &world.createObject("Player").addComponent<GameplayProbe>(); }

  gl::Button& counted(const char* name, gl::Vec2 at, int& clicks) {
    gl::Button& b = button(name, at);
    // The listener holds a reference, so the counter must outlive every frame that could click the
    // button. A local of the test body does, since frames run only there.
    b.onClick.addListener([&clicks] { ++clicks; });
    return b;
  }

  GameplayProbe* probe = nullptr;
};

TEST_F(EventSystem, NavigationMovesToTheNearestInThatDirectionAndSubmitPresses) {
  int left = 0, middle = 0, right = 0, below = 0;
  gl::Button& a = counted("left", {500, 300}, left);
  gl::Button& b = counted("middle", {900, 300}, middle);
  counted("right", {1300, 300}, right);
  gl::Button& d = counted("below", {950, 700}, below);
  ui.setSelected(&a);

  // Both other buttons of the row lie to the right, 400 and 800 pixels away; the nearer one must
  // win.
  key(SDL_SCANCODE_RIGHT, true);
  frame();
  EXPECT_EQ(ui.selected(), &b);
  frame(10);  // held, but not yet repeating
  EXPECT_EQ(ui.selected(), &b);
  // No frame runs between this release and the next key down, so one frame sees Right go up and
  // Down go down. The target at x 950 is 50 pixels off the column, so a move needs no exact
  // alignment.
  key(SDL_SCANCODE_RIGHT, false);
  tapKey(SDL_SCANCODE_DOWN);
  EXPECT_EQ(ui.selected(), &d);
  EXPECT_TRUE(d.isSelected());
  EXPECT_FALSE(b.isSelected());
  EXPECT_EQ(d.state(), gl::SelectionState::Selected);

  tapKey(SDL_SCANCODE_RETURN);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(left + middle + right, 0);
  EXPECT_EQ(probe->submits, 0) << "the Submit that pressed a button reaches no gameplay";
}

TEST_F(EventSystem, HoldingADirectionRepeatsAfterAPause) {
  std::vector<gl::Button*> row;
  int clicks = 0;
  // Five buttons leave row[4] spare, so the selection stopping at row[3] can't come from running
  // out of row.
  for (int i = 0; i < 5; ++i)
    row.push_back(&counted("b", {200.0f + 300.0f * i, 500}, clicks));
  ui.setSelected(row[0]);
  key(SDL_SCANCODE_D, true);
  frame();
  EXPECT_EQ(ui.selected(), row[1]);
  frame(30);  // 0.5 s: past the pause, then a step every 0.12 s
  EXPECT_EQ(ui.selected(), row[2]);
  // 8 frames are 0.133 s, just over one repeat step of 0.12 s, so exactly one more move fits.
  frame(8);
  EXPECT_EQ(ui.selected(), row[3]);
}

TEST_F(EventSystem, WithNothingSelectedAMoveSelectsAndSubmitIsLeftToGameplay) {
  int clicks = 0;
  gl::Button& first = counted("first", {400, 400}, clicks);
  counted("second", {800, 400}, clicks);
  // tapKey runs two frames, but pressed() counts only the frame where the key goes down, hence one
  // submit and not two.
  tapKey(SDL_SCANCODE_RETURN);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->submits, 1);
  // Both buttons share one row, so nothing lies below; the first move only picks a starting
  // control.
  tapKey(SDL_SCANCODE_DOWN);
  EXPECT_EQ(ui.selected(), &first);
}

TEST_F(EventSystem, PadNavigatesAndPressesToo) {
  int clicks = 0;
  gl::Button& a = counted("a", {400, 400}, clicks);
  gl::Button& b = counted("b", {400, 800}, clicks);
  ui.setSelected(&a);
  // Runs a frame after each event, so the press and the release are seen in separate frames, as
  // with tapKey.
  auto pad = [this](SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    send(e);
    frame();
  };
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  EXPECT_EQ(ui.selected(), &b);
  pad(SDL_CONTROLLER_BUTTON_A, true);
  pad(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystem, AClickPressesSelectsAndNeverFiresTheGun) {
  int clicks = 0;
  gl::Button& b = counted("b", {500, 500}, clicks);
  // The button is 200 × 80 around (500, 500), so it spans 400–600 by 460–540 and this off-centre
  // point is inside.
  click({510, 490});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.selected(), &b);
  EXPECT_EQ(probe->fires, 0);
  click({1500, 900});  // off the UI: gameplay's
  EXPECT_EQ(probe->fires, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystem, APressReleasedOffTheButtonDoesNotClick) {
  int clicks = 0;
  counted("b", {500, 500}, clicks);
  mouse({500, 500}, true);
  frame();
  // The move and the release arrive before the same frame, so the click must be judged by where
  // the pointer ends up, not by where it was pressed.
  mouseMove({900, 900});
  mouse({900, 900}, false);
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystem, ANonInteractableButtonIgnoresClicksAndStillStopsThem) {
  int clicks = 0;
  gl::Button& b = counted("b", {500, 500}, clicks);
  b.interactable = false;
  click({500, 500});
  EXPECT_EQ(clicks, 0);
  // A disabled button is still a target for the pointer: it swallows the press instead of passing
  // it on to Fire.
  EXPECT_EQ(probe->fires, 0);

  // With the button's own flag back on, only the group on the canvas above it can be what disables
  // it.
  b.interactable = true;
  canvasObject->addComponent<gl::CanvasGroup>().interactable = false;
  click({500, 500});
  EXPECT_EQ(clicks, 0) << "a canvas group can forbid interaction";
  EXPECT_EQ(b.state(), gl::SelectionState::Disabled);
}

TEST_F(EventSystem, ACanvasGroupCanLetThePointerThrough) {
  int clicks = 0;
  counted("under", {500, 500}, clicks);
  // Made after the button under the same canvas, so it lies over it. A plain image with no control
  // on it is enough to stop the pointer.
  gl::GameObject& cover = element("cover", {500, 500}, {400, 400});
  cover.addComponent<gl::Image>();
  click({500, 500});
  EXPECT_EQ(clicks, 0) << "the cover is on top";
  cover.addComponent<gl::CanvasGroup>().blocksRaycasts = false;
  click({500, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystem, ATapPressesTheButtonItHits) {
  int clicks = 0;
  counted("b", {500, 500}, clicks);
  // Down and up both arrive before a single frame; a tap shorter than a frame must still count as
  // a click.
  finger(5, {500, 500}, SDL_FINGERDOWN);
  finger(5, {500, 500}, SDL_FINGERUP);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystem, AnOpenOverlayTakesPointerAndNavigationFromEverythingElse) {
  int hud = 0, resume = 0;
  gl::Button& hudButton = counted("hud", {200, 200}, hud);
  // Takes the button out of key navigation only; the pointer still presses it, as the last click
  // of the test shows.
  hudButton.navigable = false;
  gl::GameObject& panel = element("PausePanel", {960, 540}, {800, 600});
  // The panel stays inactive while it is filled, so its activation below happens with
  // firstSelected already set.
  panel.setActive(false);
  // Offsets from the parent have y up: Resume at +100 is above Quit at -100, so Down leads from
  // Resume to Quit.
  gl::GameObject& resumeObject = element("Resume", {0, 100}, {300, 80}, &panel);
  resumeObject.addComponent<gl::Image>();
  gl::Button& resumeButton = resumeObject.addComponent<gl::Button>();
  resumeButton.onClick.addListener([&] { ++resume; });
  gl::GameObject& quitObject = element("Quit", {0, -100}, {300, 80}, &panel);
  quitObject.addComponent<gl::Image>();
  gl::Button& quit = quitObject.addComponent<gl::Button>();
  panel.addComponent<gl::ModalOverlay>().firstSelected = &resumeButton;

  panel.setActive(true);
  frame();
  EXPECT_EQ(ui.selected(), &resumeButton) << "the overlay's first control is selected";
  // The panel covers 560–1360 by 240–840, so this point is outside it. The overlay blocks the
  // whole screen, not just its own rectangle.
  click({200, 200});
  EXPECT_EQ(hud, 0) << "the HUD is under the overlay";
  tapKey(SDL_SCANCODE_DOWN);
  EXPECT_EQ(ui.selected(), &quit);
  tapKey(SDL_SCANCODE_UP);
  tapKey(SDL_SCANCODE_RETURN);
  EXPECT_EQ(resume, 1);
  EXPECT_EQ(probe->submits, 0);

  panel.setActive(false);
  frame();
  click({200, 200});
  EXPECT_EQ(hud, 1);
}

TEST_F(EventSystem, SubmitOpensADropdownAndTheKeysChooseAnOption) {
  gl::Dropdown& d = element("waves", {500, 300}, {400, 70}).addComponent<gl::Dropdown>();
  d.addOptions({"Wave 1", "Wave 11", "Wave 21"});
  // -1 is no option's index, so it would show that the listener never ran.
  int heard = -1;
  d.onValueChanged.addListener([&](int v) { heard = v; });
  ui.setSelected(&d);
  tapKey(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(d.isOpen());
  // While the list is open, the keys step through its options: two moves from option 0 reach index
  // 2, and Return picks it and closes the list.
  tapKey(SDL_SCANCODE_DOWN);
  tapKey(SDL_SCANCODE_DOWN);
  tapKey(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(probe->submits, 0);

  click({500, 300});
  EXPECT_TRUE(d.isOpen());
  // The keys left the value at 2, so picking option 0 is a real change. The list must be open for
  // the click to reach an option.
  click(d.optionRect(0).center());
  EXPECT_EQ(d.value(), 0);
  EXPECT_FALSE(d.isOpen());
}

TEST_F(EventSystem, ASelectedSliderTakesLeftAndRight) {
  gl::Slider& s = element("volume", {500, 300}, {400, 40}).addComponent<gl::Slider>();
  s.maxValue = 20;
  s.wholeNumbers = true;
  s.setValue(10);
  int other = 0;
  counted("below", {500, 600}, other);
  ui.setSelected(&s);
  tapKey(SDL_SCANCODE_RIGHT);
  EXPECT_FLOAT_EQ(s.value(), 11.0f);
  EXPECT_EQ(ui.selected(), &s);
  // The slider spans x 300–700, so this is 5 pixels inside its right edge and must still give the
  // full 20.
  click({695, 300});  // the right end of its track
  EXPECT_FLOAT_EQ(s.value(), 20.0f);
}

class TouchControls : public EventSystem {
 protected:
  gl::OnScreenStick& stick(const char* name, gl::Stick which, gl::Vec2 at) {
    gl::OnScreenStick& s = element(name, at, {300, 300}).addComponent<gl::OnScreenStick>();
    s.stick = which;
    // On the fixture's 1920 × 1080 screen, 100 pixels from the start of the drag is full
    // deflection.
    s.travel = 100;
    return s;
  }
};

TEST_F(TouchControls, EachStickFollowsTheFingerThatStartedItAndReadsZeroReleased) {
  gl::OnScreenStick& walk = stick("walk", gl::Stick::Walk, {300, 800});
  gl::OnScreenStick& aim = stick("aim", gl::Stick::Aim, {1600, 800});
  finger(1, {300, 800}, SDL_FINGERDOWN);
  frame();
  finger(1, {400, 800}, SDL_FINGERMOTION);  // a full travel to the right
  finger(2, {1600, 800}, SDL_FINGERDOWN);
  frame();
  // Screen y grows downwards and stick y upwards, so 50 pixels less out of a travel of 100 reads
  // as +0.5.
  finger(2, {1600, 750}, SDL_FINGERMOTION);  // half a travel up
  frame();
  EXPECT_EQ(input.stick(gl::Stick::Walk), (gl::Vec2{1, 0}));
  EXPECT_EQ(walk.direction(), (gl::Vec2{1, 0}));
  EXPECT_NEAR(input.stick(gl::Stick::Aim).y, 0.5f, 1e-5f);

  // The aim finger crossing the walk stick leaves it alone.
  finger(2, {300, 700}, SDL_FINGERMOTION);
  frame();
  EXPECT_EQ(walk.direction(), (gl::Vec2{1, 0}));
  // The finger is now 1300 pixels left of and 100 above its start, far past the travel, so only
  // the direction survives and the length stays 1.
  EXPECT_NEAR(aim.direction().length(), 1.0f, 1e-5f) << "clamped to full deflection";

  finger(1, {400, 800}, SDL_FINGERUP);
  frame();
  EXPECT_EQ(input.stick(gl::Stick::Walk), gl::Vec2{});
  EXPECT_EQ(walk.direction(), gl::Vec2{});
  EXPECT_FALSE(walk.engaged());
}

TEST_F(TouchControls, TouchControlsHideWhileTheLastInputIsNotTouch) {
  gl::OnScreenStick& walk = stick("walk", gl::Stick::Walk, {300, 800});
  // This key is never released, so the touch further down also shows that the latest event decides
  // visibility, not a key still held.
  key(SDL_SCANCODE_A, true);
  frame();
  EXPECT_FALSE(walk.visibleWith(&input));
  // Inside the stick's 300 × 300 square, yet the press passes through the hidden stick and fires
  // the gun.
  mouse({350, 800}, true);
  frame();
  EXPECT_FALSE(walk.engaged()) << "hidden, it takes no pointer";
  EXPECT_EQ(probe->fires, 1);
  mouse({350, 800}, false);
  // The touch both brings the stick back and engages it in one frame; the first touch isn't spent
  // on showing it.
  finger(3, {300, 800}, SDL_FINGERDOWN);
  frame();
  EXPECT_TRUE(walk.visibleWith(&input));
  EXPECT_TRUE(walk.engaged());
}

TEST_F(TouchControls, ATouchButtonHoldsItsInputButtonInTheSameFrame) {
  gl::OnScreenButton& fire =
      element("fire", {1700, 600}, {160, 160}).addComponent<gl::OnScreenButton>();
  fire.action = gl::InputButton::Fire;
  std::vector<bool> changes;
  fire.onPressedChanged.addListener([&](bool down) { changes.push_back(down); });
  finger(9, {1700, 600}, SDL_FINGERDOWN);
  frame();
  EXPECT_TRUE(input.pressed(gl::InputButton::Fire));
  // The probe counts in its frame step, so the touch must have reached the Fire button before
  // components step in that frame.
  EXPECT_EQ(probe->fires, 1);
  finger(9, {1700, 600}, SDL_FINGERUP);
  frame();
  EXPECT_TRUE(input.released(gl::InputButton::Fire));
  // One entry per change: a listener called every frame would add repeats here.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gltest
