#include "difficulty/DifficultyLevel.h"

namespace gravelock {

// Checked every frame so a level event may switch the variant at any time; an unknown id leaves
// both as they are.
void DifficultyLevel::onFrameStep() {
  bool first = false;
  if (LevelID == 0)
    first = true;
  else if (LevelID != 1)
    return;
  if (gl::GameObject* level = Level1.get()) level->setActive(first);
  if (gl::GameObject* level = Level2.get()) level->setActive(!first);
}

}  // namespace gravelock
