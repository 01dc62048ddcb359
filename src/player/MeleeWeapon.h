// MeleeWeapon: the one melee component, held by the player's fists, pipe, knife, zombie hand and
// sword and by the enemies' melee weapons (the stun wand among them).
//
// Layout it expects: the weapon object sits under a pivot that sits under the holder (the player
// character or an enemy), so the holder is the parent of the weapon's parent. Hits are found by a
// circle query around the weapon, not by the weapon's own colliders.
#pragma once

#include <array>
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
class ObjectPool;

class MeleeWeapon : public gl::Component {
  GL_COMPONENT(MeleeWeapon)

  enum class WhichHolder { Enemy = 0, Player = 1 };

  // Melee damage factor; the needle raises it to 10 for a while, then puts it back.
  static inline int DamageBoost = 1;

  // ---- Set by the level author --------------------------------------------------------------
  // Player for the player's five melee slots. A weapon whose root object is tagged "Enemy" turns
  // itself to Enemy on its first frame, so enemy templates need not set it.
  WhichHolder whichholder = WhichHolder::Player;
  // Hit effects (Hit is spawned on hits; both are pooled on creation) and the floating number.
  gl::Ref<gl::GameObject> Hit;
  gl::Ref<gl::GameObject> KnifeHit;
  gl::Ref<gl::GameObject> hittext;
  // Seconds between the player's swings until the first swing sets its own.
  float MeleeInterval = 0.5f;

  // ---- Set by the enemy behaviour ---------------------------------------------------------
  // The stun-wand kind: stuns the player instead of damaging.
  bool isStunWand = false;

  // ---- Run-time state ----------------------------------------------------------------------
  // Game time of the next allowed swing.
  float MeleeTime = 0.0f;
  // Flips on every player swing; picks the hook animation.
  bool leftPunch = false;
  // Enemies hit in the current swing.
  int hitsLimit = 0;
  // The last critical roll; 1 is a critical.
  int criticalHit = 0;

  // ---- Taken on the first frame ---------------------------------------------------------------
  gl::Ref<gl::Animator> animPipe;
  gl::Ref<gl::AudioSource> audioSource;
  // The character's `impact` sounds: 0 to 2 hits, 0 the enemy's swing, 4 the player's swing.
  std::vector<std::shared_ptr<const gl::AudioClip>> MeleeSounds;
  std::shared_ptr<const gl::AudioClip> attackSound;
  // The holder and its collider; the enemy behaviour of an enemy holder.
  gl::Ref<gl::GameObject> ParentGO;
  gl::Ref<gl::Collider2D> ParentCollider;
  gl::Ref<attackPlayer> ParentGOScript;
  // The weapon's own colliders and sprites (on the weapon object, else on its children).
  std::vector<gl::Ref<gl::Collider2D>> selfCollider;
  std::vector<gl::Ref<gl::SpriteRenderer>> selfSprite;

  // One swing if allowed: every physics step while the player holds a melee kind, and when the
  // enemy behaviour decides to swing.
  void Attack();
  // Player holder: hits up to three enemies around the weapon.
  void CollisionDetection();
  // Enemy holder: hits or stuns the player around the weapon.
  void CollisionDetectionEnemy();
  // Timed after the weapon hits the player: takes the hurt flash away again.
  void ShowHitEffect();

  static void resetStatics() { DamageBoost = 1; }

  static constexpr float kReach = 1.0f;
  static constexpr int kMaxHitsPerSwing = 3;
  static constexpr float kHitShake = 0.1f;
  static constexpr float kHitEffectSeconds = 0.3f;
  // Colliders one query can report; a swing looks at no more than these.
  static constexpr int kOverlapCapacity = 32;

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 private:
  void poolEffects(ObjectPool& objectPool);
  // Fills overlaps_ with the colliders on the layer within reach; how many.
  int overlapReach(const char* layer);
  void disableSelfColliders();
  // An `ImpactSound` copy at the weapon plays one of the first three impact sounds.
  void playImpactSound();
  // Damage of one hit on an enemy, with the critical roll kept in criticalHit.
  float rollHitDamage(bool& critical);

  // Reused by every swing, so a swing allocates nothing; emptied after each use.
  std::array<gl::Collider2D*, kOverlapCapacity> overlaps_{};
};

}  // namespace gravelock
