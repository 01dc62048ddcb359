/*
 * Drops the instance reference, the remaining shake and the collected sprite group together.
 */
#include "presentation/PresentationStatics.h"

#include "presentation/Shake.h"
#include "presentation/SpriteRendererCheck.h"

namespace gravelock {

void resetPresentationStatics() {
  Shake::s = {};
  Shake::shake = 0.0f;
  SpriteRendererCheck::sprites.clear();
}

}  // namespace gravelock
