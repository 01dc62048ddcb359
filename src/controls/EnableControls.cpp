/*
 * Sets the tutorial's static flags to true in its first frame. They are shared by the whole
 * program, so they outlast this component and stay set until other code clears them.
 */
#include "controls/EnableControls.h"

#include "frontend/Tutorial.h"

namespace gravelock {

void EnableControls::onFirstFrame() {
  Tutorial::allowSwitch = true;
  Tutorial::allowFineAim = true;
  Tutorial::allowMove = true;
  Tutorial::allowAim = true;
  Tutorial::AllowCombo = true;
  Tutorial::AllowComboCountdown = true;
  Tutorial::AllowBuffs = true;
  Tutorial::AllowNeedle = true;
  Tutorial::AllowFury = true;
  Tutorial::AllowShowMap = true;
  Tutorial::AllowBuffTimer = true;
  Tutorial::AllowReload = true;
  Tutorial::AllowAttack = true;
  Tutorial::AllowCharacterChoose = true;
}

}  // namespace gravelock
