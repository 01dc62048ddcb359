// Placeholder body so the game links while this part is being written; its owner replaces it.
#include "content/arena/FirearmsWiring.h"

namespace gravelock::arena {

void attachFirearms(gl::World&, CharacterStats&, const GameAssets&) {}

}  // namespace gravelock::arena
