#include "content/arena/EnemyWiring.h"

#include <string>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "enemies/attackPlayer.h"
#include "platform/runtime/World.h"

namespace gravelock::arena {

void attachEnemyComponents(gl::World& world, const GameAssets& assets) {
  for (const Enemy& record : assets.content.enemies)
    if (gl::GameObject* t = world.templates().find(enemyTemplateName(record.name)))
      if (!t->getComponent<attackPlayer>()) t->addComponent<attackPlayer>().EnemyType = &record;
}

}  // namespace gravelock::arena
