// ChosenWaveHandler: the starting wave chosen before a riot run, read by the wave director.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class ChosenWaveHandler : public gl::Component {
  GL_COMPONENT(ChosenWaveHandler)

  // Set on its first frame.
  static gl::Ref<ChosenWaveHandler> instance;

  int startingWave = 1;

  void ChooseStartingWave(int i) { startingWave = i; }

 protected:
  void onFirstFrame() override;
};

}  // namespace gravelock
