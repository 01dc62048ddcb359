// FlipSprite: keeps a held weapon's sprite the right way up whichever side it is aimed to, for
// the player's weapons and the enemies'.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class attackPlayer;

class FlipSprite : public gl::Component {
  GL_COMPONENT(FlipSprite)

  // The sprite's local scale when it starts.
  float defaultScale = 1.0f;
  gl::Ref<gl::SpriteRenderer> sr;
  // The last facing value: the aim stick's x for the player, ±1 for an enemy.
  float x = 0.0f;
  // Set on the player's weapons.
  bool PlayerGO = false;
  // The enemy two levels up (weapon, aiming pivot, enemy), when PlayerGO is clear.
  gl::Ref<attackPlayer> enemy;
  // 1: drawn one sorting step above its owner's body sprite.
  int TypeofWeapon = 0;

  // The mirror sign for a facing value: a released stick (0) shows the flipped pose.
  static float signFor(float facing) { return facing > 0.0f ? 1.0f : -1.0f; }
  // An enemy faces +1 while the player stands to the right of its body, else -1.
  static float enemyFacing(float playerX, float bodyX) { return playerX > bodyX ? 1.0f : -1.0f; }

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  void apply(float facing, const gl::SpriteRenderer* body);
};

}  // namespace gravelock
