// UpdateStartingWave: the starting-wave drop-down — its selected index is the stage whose first
// wave the riot run starts at.
#pragma once

#include "platform/runtime/World.h"
#include "platform/ui/Dropdown.h"

namespace gravelock {

class UpdateStartingWave : public gl::Component {
  GL_COMPONENT(UpdateStartingWave)

  // Its drop-down; empty: the one on the same object.
  gl::Ref<gl::Dropdown> d;

  // On its first frame and from the UI: the starting wave is the index × 10 + 1, then the
  // drop-down's options are emptied.
  void UpdateWave();

 protected:
  void onCreated() override;
  void onFirstFrame() override;
};

}  // namespace gravelock
