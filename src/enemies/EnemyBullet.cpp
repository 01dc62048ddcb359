// Placeholder bodies so the game links while the projectile is being written; its owner
// replaces this file.
#include "enemies/EnemyBullet.h"

namespace gravelock {

void EnemyBullet::SpawnBlast() {}

const gl::InvokeTable* EnemyBullet::invokeTable() const {
  static const auto table =
      gl::InvokeTable::of<EnemyBullet>({{"SpawnBlast", &EnemyBullet::SpawnBlast}});
  return &table;
}

}  // namespace gravelock
