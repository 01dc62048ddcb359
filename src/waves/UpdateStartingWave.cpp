/*
 * Passes the drop-down's selection to ChosenWaveHandler as a starting wave, then empties the list.
 */
#include "waves/UpdateStartingWave.h"

#include "waves/ChosenWaveHandler.h"
#include "waves/WaveUnlockCheck.h"

namespace gravelock {

void UpdateStartingWave::onCreated() {
  // A drop-down that is already assigned wins over the one on this object.
  if (!d)
    if (auto* own = gameObject().getComponent<gl::Dropdown>()) d = *own;
}

void UpdateStartingWave::onFirstFrame() {
  UpdateWave();
}

void UpdateStartingWave::UpdateWave() {
  gl::Dropdown* list = d.get();
  if (!list) return;
  // The index is read before the options go; index 2 gives wave 21.
  if (ChosenWaveHandler* chooser = ChosenWaveHandler::instance.get())
    chooser->startingWave = list->value() * WaveUnlockCheck::kWavesPerStage + 1;
  list->clearOptions();
}

}  // namespace gravelock
