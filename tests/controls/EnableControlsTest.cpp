// A scene with EnableControls opens every gate of the tutorial on its first frame.
#include <gtest/gtest.h>

#include "controls/EnableControls.h"
#include "frontend/Tutorial.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::Tutorial;

TEST(EnableControls, OpensEveryTutorialGateOnItsFirstFrame) {
  TinyArena arena;
  // The array holds the addresses of the static flags, not their values, so the same list can be
  // read before and after the frame.
  bool* const gates[] = {
      &Tutorial::allowSwitch,  &Tutorial::allowFineAim,        &Tutorial::allowMove,
      &Tutorial::allowAim,     &Tutorial::AllowCombo,          &Tutorial::AllowComboCountdown,
      &Tutorial::AllowBuffs,   &Tutorial::AllowNeedle,         &Tutorial::AllowFury,
      &Tutorial::AllowShowMap, &Tutorial::AllowBuffTimer,      &Tutorial::AllowReload,
      &Tutorial::AllowAttack,  &Tutorial::AllowCharacterChoose};
  // Without this check a gate left open earlier would pass the final loop even if the component
  // did nothing.
  for (bool* gate : gates)
    ASSERT_FALSE(*gate) << "a run starts with the gates shut";
  arena.world.createObject("EnableControls").addComponent<gravelock::EnableControls>();
  // Adding the component must not open anything by itself; the work belongs to the frame run next.
  EXPECT_FALSE(Tutorial::allowMove) << "not before its first frame";
  arena.frames(1);
  int index = 0;
  for (bool* gate : gates)
    EXPECT_TRUE(*gate) << "gate " << index++;
  EXPECT_FALSE(Tutorial::isTutorial) << "it opens gates; it does not make the scene a tutorial";
}

}  // namespace
}  // namespace gltest
