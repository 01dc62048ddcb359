#include "controls/FlipSprite.h"

#include "enemies/attackPlayer.h"
#include "player/CharacterStats.h"

namespace gravelock {

void FlipSprite::onFirstFrame() {
  defaultScale = transform().localScale().x;
  sr = gameObject().getComponent<gl::SpriteRenderer>();
  if (PlayerGO) return;
  if (gl::Transform* pivot = transform().parent())
    if (gl::Transform* owner = pivot->parent())
      if (attackPlayer* a = owner->gameObject().getComponent<attackPlayer>()) enemy = *a;
}

void FlipSprite::onFrameStep() {
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player) return;
  if (PlayerGO) {
    x = CharacterStats::xAmount;
    apply(x, player->spriteRenderer.get());
    return;
  }
  attackPlayer* owner = enemy.get();
  if (!owner) return;
  const gl::GameObject* body = owner->ChildSprite.get();
  const float bodyX = body ? body->transform().position().x : owner->transform().position().x;
  x = enemyFacing(player->transform().position().x, bodyX);
  owner->flipLook = x;
  apply(x, body ? body->getComponent<gl::SpriteRenderer>() : nullptr);
}

// Held weapons point along the pivot's up axis, so the mirror that turns a gun aimed to the
// left the right way up is the one across the barrel: the local x scale.
void FlipSprite::apply(float facing, const gl::SpriteRenderer* body) {
  const gl::Vec2 scale{signFor(facing) * defaultScale, defaultScale};
  // Written only on a change: every write of a transform is a move its children must follow.
  if (transform().localScale() != scale) transform().setLocalScale(scale);
  if (TypeofWeapon != 1 || !body) return;
  if (gl::SpriteRenderer* own = sr.get()) own->setSortingOrder(body->sortingOrder() + 1);
}

}  // namespace gravelock
