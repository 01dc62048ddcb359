#include "enemies/BlastDamage.h"

#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "player/CharacterStats.h"
#include "presentation/Shake.h"
#include "waves/WaveManager.h"

namespace gravelock {

void BlastDamage::onCreated() {
  if (!col) col = gameObject().getComponent<gl::CircleCollider2D>();
}

void BlastDamage::onEnabled() {
  if (gl::CircleCollider2D* trigger = col.get()) trigger->setEnabled(true);
}

void BlastDamage::onTriggerEnter(gl::Collider2D& other) {
  if (other.gameObject().compareTag("Player"))
    hurtPlayer(other);
  else if (other.gameObject().compareTag("enemytarget"))
    hurtEnemy(other);
}

void BlastDamage::hurtPlayer(gl::Collider2D& other) {
  // Switched off so that the blast hurts the player once, however long they stand in it.
  if (gl::CircleCollider2D* trigger = col.get()) trigger->setEnabled(false);
  CharacterStats* player = other.gameObject().getComponentInParent<CharacterStats>();
  if (!player) player = CharacterStats::CS.get();
  if (!player) return;
  player->Damaged(WaveManager::DamageMultiplier * static_cast<float>(Damage));
  Shake::shake = kShake;
  if (player->Health <= 0.0f && transform().position().x > player->transform().position().x) {
    world().time().timeScale = EnemyBullet::kKillTimeScale;
    CharacterStats::flipped = true;
  }
}

void BlastDamage::hurtEnemy(gl::Collider2D& other) {
  attackPlayer* enemy = other.gameObject().getComponentInParent<attackPlayer>();
  if (!enemy) return;
  // A blast that reaches a body already dying through another of its colliders neither kills
  // nor scores again.
  const bool alreadyDead = enemy->Dead;
  enemy->DamagedByPlayer(static_cast<float>(Damage), false, false);
  Shake::shake = kShake;
  if (alreadyDead || enemy->health > 0.0f) return;
  // On top of the kill's own points, read after the kill has raised the combo.
  const int bonus = CharacterStats::Combo * 10;
  CharacterStats::Score += bonus;
  WaveManager::ScoreTotal += bonus;
  if (transform().position().x > enemy->transform().position().x) {
    world().time().timeScale = EnemyBullet::kKillTimeScale;
    enemy->flipped = true;
  }
}

}  // namespace gravelock
