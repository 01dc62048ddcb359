// WaveUnlockCheck: one stage button of the starting-wave chooser — open once the best run has
// reached its stage, and choosing it starts the riot run at the stage's first wave.
#pragma once

#include "platform/runtime/World.h"
#include "platform/ui/Button.h"

namespace gravelock {

class WaveUnlockCheck : public gl::Component {
  GL_COMPONENT(WaveUnlockCheck)

  // Its position among its siblings × 10: 0, 10, 20, 30, 40.
  int StageID = 0;
  // Its button; empty: the one on the same object.
  gl::Ref<gl::Button> t;

  // The button's click: the run starts at wave StageID + 1.
  void ChooseWave();

  static constexpr int kWavesPerStage = 10;

 protected:
  void onCreated() override;
};

}  // namespace gravelock
