// Placeholder body so the game links while the kill scoring is being written; its owner
// replaces this file.
#include "enemies/attackPlayer.h"

namespace gravelock {

void attackPlayer::PlayerComboHandler() {}

}  // namespace gravelock
