// bullet: the player's projectile — it flies along its own up axis, finds enemies with a short
// ray, deals the character's damage (twice on a critical) and goes back to the pool.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

// Template: a game object tagged "Bullet" on the layer "Bullet" with this component, a sprite
// renderer, a dynamic Rigidbody2D and a solid collider. Its layer meets only what stops it (the
// walls): enemies are found by the hit ray, never by touching their bodies. The shooter spawns
// copies through the pool by this component and marks piercing shots on the copy at once.
class bullet : public gl::Component {
  GL_COMPONENT(bullet)

  // Where a wall or a shield stops it, where it strikes an enemy, and the cyborg's strike (pooled
  // templates that recycle themselves).
  gl::Ref<gl::GameObject> bulletImpact;
  gl::Ref<gl::GameObject> bulletImpact2;
  gl::Ref<gl::GameObject> bulletImpact3;
  // Indexed by firedAs: 0 pistol, 1 shotgun, 2 machine gun and revolver, 3 sniper, 4 minigun,
  // 5 cannon, 7 agent.
  std::vector<std::shared_ptr<const gl::Sprite>> BulletSprite;
  // A pooled object with an audio source that plays one firing sound and recycles itself.
  gl::Ref<gl::GameObject> SoundObject;
  // The last critical roll; 1 is a critical.
  int criticalHit = 0;
  // Piercing: flies on through what it hits until peopleHit reaches its limit.
  bool SniperBullet = false;
  int peopleHit = 0;

  // Back to the pool: by its timer 2 s after it was fired, and by every way it is spent.
  void removego();

  struct Look {
    int sprite;
    int sound;
  };
  // Sprite and sound of a bullet fired with a `Weapon` kind; {-1, -1} for the melee kinds.
  static Look firedAs(int weapon);

  // Units per second are speed / 2: 15, or 5 for the cyborg's and the agent's.
  static constexpr float kSpeed = 30.0f;
  static constexpr float kSlowSpeed = 10.0f;
  static constexpr float kLifetime = 2.0f;
  static constexpr float kRayLength = 0.5f;
  static constexpr int kHitLimit = 3;
  static constexpr int kAgentHitLimit = 6;
  // Critical rolls are 1 to 9 (1 to 2 for a special inmate); 1 is a critical.
  static constexpr int kCriticalBound = 10;
  static constexpr int kSpecialCriticalBound = 3;
  static constexpr float kCriticalFactor = 2.0f;
  static constexpr float kKillTimeScale = 0.3f;
  static constexpr float kCyborgScale = 1.3f;

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFrameStep() override;
  void onCollisionEnter(const gl::Collision2D& collision) override;

 private:
  // Sprite, sound and size for the character's kind, at every activation: a copy from the pool
  // may last have flown for another weapon.
  void dress(const CharacterStats& player);
  void strike(gl::GameObject& hit, CharacterStats& player);
  void impactAt(const gl::Ref<gl::GameObject>& effect, float rotation);

  gl::Ref<gl::SpriteRenderer> renderer_;
  gl::Vec2 authoredScale_{1.0f, 1.0f};
};

}  // namespace gravelock
