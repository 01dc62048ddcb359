// MeleeWeapon: the one melee component, held by the player's fists, pipe, knife, zombie hand and
// sword and by the enemies' melee weapons (the stun wand among them).
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class attackPlayer;

class MeleeWeapon : public gl::Component {
  GL_COMPONENT(MeleeWeapon)

  enum class WhichHolder { Enemy = 0, Player = 1 };

  // Melee damage factor; the needle raises it to 10 for a while, then puts it back.
  static inline int DamageBoost = 1;

  WhichHolder whichholder = WhichHolder::Player;
  float MeleeInterval = 0.5f;
  float MeleeTime = 0.0f;
  bool leftPunch = false;
  int hitsLimit = 0;
  int criticalHit = 0;
  // Set by the enemy behaviour for the stun-wand kind.
  bool isStunWand = false;
  // Hit effects and the floating number (pooled templates).
  gl::Ref<gl::GameObject> Hit;
  gl::Ref<gl::GameObject> KnifeHit;
  gl::Ref<gl::GameObject> hittext;

  // One swing if allowed: every physics step while the player holds a melee kind, and when the
  // enemy behaviour decides to swing.
  void Attack();
  void CollisionDetection();
  void CollisionDetectionEnemy();
  void ShowHitEffect();

  static void resetStatics() { DamageBoost = 1; }

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
};

}  // namespace gravelock
