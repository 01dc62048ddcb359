// GetHit: on an enemy; plays a hit sound when the player's melee weapon strikes it.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/World.h"

namespace gravelock {

// Template: on the enemy object, beside a collider the player's melee weapon can enter (the
// weapon's collider is tagged "PlayerMelee"). `HitSound` is authored; `audiosource` is the
// enemy's own AudioSource unless authored. The clip plays as a one-shot, so the source's own
// clip (the enemy's attack sound) is left as it is.
class GetHit : public gl::Component {
  GL_COMPONENT(GetHit)

  std::vector<std::shared_ptr<const gl::AudioClip>> HitSound;
  gl::Ref<gl::AudioSource> audiosource;

  void onTriggerEnter(gl::Collider2D& other) override;

 protected:
  void onCreated() override;
};

}  // namespace gravelock
