// The widgets' own rules, without pointers or navigation.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"

namespace gltest {
namespace {

// `written` goes in through setCurrent() and `read` is what current() must then give for the range
// min..max.
struct BarCase {
  int min, max, written, read;
};

// GoogleTest finds this by argument-dependent lookup and shows its text for a failing parameter
// instead of a dump of bytes.
void PrintTo(const BarCase& c, std::ostream* out) {
  *out << "range " << c.min << ".." << c.max << ", written " << c.written;
}

class ProgressBarRead : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBarRead, ReadingClampsToTheRange) {
  const BarCase& c = GetParam();
  gl::ProgressBar bar;
  bar.minValue = c.min;
  bar.maxValue = c.max;
  bar.setCurrent(c.written);
  EXPECT_EQ(bar.current(), c.read);
}

// Inside, above and below the range, then a minimum other than zero, and last a range of zero
// width, where a written 3 can read as nothing but 0.
INSTANTIATE_TEST_SUITE_P(Values, ProgressBarRead,
                         ::testing::Values(BarCase{0, 100, 40, 40}, BarCase{0, 100, 150, 100},
                                           BarCase{0, 100, -5, 0}, BarCase{10, 20, 0, 10},
                                           BarCase{0, 0, 3, 0}));

TEST(ProgressBar, WritingStoresTheValueUnchanged) {
  gl::ProgressBar bar;
  bar.maxValue = 100;
  bar.setCurrent(150);
  EXPECT_EQ(bar.current(), 100);
  EXPECT_FLOAT_EQ(bar.fill(), 1.0f);
  // Widening the range shows what was written, not what was read.
  bar.maxValue = 200;
  EXPECT_EQ(bar.current(), 150);
  // 150 of 200 is 0.75. Had the earlier write been cut to 100, this would be 0.5.
  EXPECT_FLOAT_EQ(bar.fill(), 0.75f);
  // Damage taken off the read value: the game's "current minus dmg" pattern.
  bar.setCurrent(bar.current() - 400);
  bar.minValue = -500;
  // 150 minus 400 is stored as -250. The minimum has to drop below that before the reading can
  // show it, since at a minimum of 0 it would read 0.
  EXPECT_EQ(bar.current(), -250);
}

// Counts presses; the target of listeners bound by handle.
class Counter : public gl::Component {
  GL_COMPONENT(Counter)
  int count = 0;
  void bump() { ++count; }
};

class ButtonListeners : public UiFixture {};

TEST_F(ButtonListeners, ARemovedListenerDoesNotFire) {
  gl::Button& b = button("b", {500, 500});
  std::vector<int> calls;
  gl::ListenerId first = b.onClick.addListener([&] { calls.push_back(1); });
  b.onClick.addListener([&] { calls.push_back(2); });
  b.onClick.removeListener(first);
  b.press();
  EXPECT_EQ(calls, (std::vector<int>{2}));
  b.onClick.removeAllListeners();
  b.press();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonListeners, ListenersMayRemoveThemselvesAndAddOthersWhileRunning) {
  gl::Button& b = button("b", {500, 500});
  int once = 0, later = 0;
  gl::ListenerId self = 0;
  // The id exists only after addListener returns, so the lambda captures `self` by reference and
  // reads it when the press runs it.
  self = b.onClick.addListener([&] {
    ++once;
    b.onClick.removeListener(self);
    b.onClick.addListener([&] { ++later; });
  });
  b.press();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 0) << "added during the call: waits for the next";
  b.press();
  EXPECT_EQ(once, 1);
  // The second press runs just the listener added during the first one. `once` staying at 1 shows
  // that the removal took hold as well.
  EXPECT_EQ(later, 1);
}

TEST_F(ButtonListeners, AListenerBoundByHandleCallsTheCopysOwnComponent) {
  gl::GameObject& prefab = world.templates().create("Card");
  prefab.addComponent<gl::UiRect>();
  Counter& original = prefab.addComponent<Counter>();
  gl::Button& b = prefab.addComponent<gl::Button>();
  b.onClick.addListener(original, &Counter::bump);

  // Instantiating the button copies its whole object, Counter included. The listener was bound to
  // the template's Counter, so the copy's binding has to be moved to the Counter beside it, or the
  // press would count on the original.
  gl::Button& copy = world.instantiate(b, {0, 0}, 0.0f, &canvasObject->transform());
  copy.press();
  EXPECT_EQ(copy.gameObject().getComponent<Counter>()->count, 1);
  EXPECT_EQ(original.count, 0);

  world.destroy(*copy.gameObject().getComponent<Counter>());
  copy.press();  // its target is gone: skipped, not a crash
}

TEST_F(ButtonListeners, ANonInteractableButtonIgnoresPresses) {
  gl::Button& b = button("b", {500, 500});
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  b.interactable = false;
  b.press();
  EXPECT_EQ(clicks, 0);
  // The state is read while the object is still active, so Disabled here comes from the
  // interactable flag alone.
  EXPECT_EQ(b.state(), gl::SelectionState::Disabled);
  b.interactable = true;
  b.gameObject().setActive(false);
  b.press();
  EXPECT_EQ(clicks, 0) << "nor does an inactive one";
}

TEST(Slider, ValuesAreClampedRoundedAndReported) {
  gl::Slider s;
  s.minValue = 0;
  s.maxValue = 20;
  s.wholeNumbers = true;
  std::vector<float> heard;
  s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  s.setValue(12.4f);
  s.setValue(12.0f);  // no change, no call
  s.setValue(35.0f);
  s.setValueWithoutNotify(5.0f);
  // 12.4 rounds to 12 and is heard. 12.0 equals the value held, 35 is clamped to 20 and heard, and
  // the silent write of 5 leaves no entry.
  EXPECT_EQ(heard, (std::vector<float>{12.0f, 20.0f}));
  EXPECT_FLOAT_EQ(s.value(), 5.0f);
  // 5 on a range of 0 to 20 is a quarter.
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
}

class DropdownTest : public UiFixture {};

TEST_F(DropdownTest, OptionsValueAndClearing) {
  gl::Dropdown& d = element("d", {500, 500}, {300, 60}).addComponent<gl::Dropdown>();
  std::vector<int> heard;
  d.onValueChanged.addListener([&](int v) { heard.push_back(v); });
  d.addOptions({"Stage 1", "Stage 2", "Stage 3"});
  d.setValue(2);
  // With three options the last index is 2, so 9 becomes the 2 already held and the listener stays
  // quiet.
  d.setValue(9);  // clamped to the last option: no change
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));

  d.clearOptions();
  EXPECT_TRUE(d.options().empty());
  EXPECT_EQ(d.value(), 2) << "clearing keeps the value";
  d.show();
  EXPECT_FALSE(d.isOpen()) << "an empty list does not open";
  d.addOption("Only");
  // One option leaves index 0 as the sole choice, so 1 is clamped down to it, and the 2 kept
  // through the clearing is gone.
  d.setValue(1);
  EXPECT_EQ(d.value(), 0);
}

}  // namespace
}  // namespace gltest
