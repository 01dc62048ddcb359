/*
 * Turns the object's place among its siblings into a wave offset, which both gates the button and
 * sets the starting wave.
 */
#include "waves/WaveUnlockCheck.h"

#include "core/PrefKeys.h"
#include "platform/prefs/Preferences.h"
#include "waves/ChosenWaveHandler.h"

namespace gravelock {

void WaveUnlockCheck::onCreated() {
  StageID = transform().siblingIndex() * kWavesPerStage;
  if (!t)
    if (auto* own = gameObject().getComponent<gl::Button>()) t = *own;
  const int best = world().hasPrefs() ? world().prefs().getInt(PrefKeys::RoomsHighscore) : 0;
  // A best of 10 opens offsets 0 and 10 but not 20.
  if (gl::Button* button = t.get()) button->interactable = best >= StageID;
}

void WaveUnlockCheck::ChooseWave() {
  if (ChosenWaveHandler* chooser = ChosenWaveHandler::instance.get())
    chooser->startingWave = StageID + 1;
}

}  // namespace gravelock
