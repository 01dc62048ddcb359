/*
 * Plays a randomly picked clip from HitSound when a collider tagged as the player's melee weapon
 * enters; with no clips or no audio source it stays silent.
 */
#include "enemies/GetHit.h"

#include "platform/physics/Collider2D.h"

namespace gravelock {

void GetHit::onCreated() {
  if (!audiosource) audiosource = gameObject().getComponent<gl::AudioSource>();
}

void GetHit::onTriggerEnter(gl::Collider2D& other) {
  if (!other.gameObject().compareTag("PlayerMelee") || HitSound.empty()) return;
  gl::AudioSource* source = audiosource.get();
  if (!source) return;
  const int pick = world().random().range(0, static_cast<int>(HitSound.size()));
  source->playOneShot(HitSound[static_cast<size_t>(pick)]);
}

}  // namespace gravelock
