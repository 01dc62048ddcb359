// Placeholder body so the game links while this part is being written; its owner replaces it.
#include "content/arena/ConsumablesWiring.h"

namespace gravelock::arena {

void attachConsumables(gl::World&, CharacterStats&, const GameAssets&) {}

}  // namespace gravelock::arena
