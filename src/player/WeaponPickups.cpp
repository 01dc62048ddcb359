// Placeholder bodies so the game links while the pickups are being written; their owner
// replaces this file.
#include "player/CharacterStats.h"

namespace gravelock {

void CharacterStats::PistolPickup(bool, bool) {}
void CharacterStats::MachineGunPickup(bool, bool) {}
void CharacterStats::ShotgunPickup(bool, bool) {}
void CharacterStats::SniperPickup(bool, bool) {}
void CharacterStats::MiniGunPickup(bool, bool) {}
void CharacterStats::KnifePickup() {}
void CharacterStats::PipePickup() {}

}  // namespace gravelock
