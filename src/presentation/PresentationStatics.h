// The presentation subsystem's class-level fields, put back to their process-start values.
#pragma once

namespace gravelock {

// Shake::s, Shake::shake and SpriteRendererCheck::sprites.
void resetPresentationStatics();

}  // namespace gravelock
