// DifficultyLevel: shows one of a level's two variants, chosen by the level author's id.
#pragma once

#include "platform/runtime/World.h"

namespace gravelock {

class DifficultyLevel : public gl::Component {
  GL_COMPONENT(DifficultyLevel)

  int LevelID = 0;
  gl::Ref<gl::GameObject> Level1;
  gl::Ref<gl::GameObject> Level2;

 protected:
  void onFrameStep() override;
};

}  // namespace gravelock
