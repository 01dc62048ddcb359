// CoinController: a cash coin a killed enemy drops — it flies to the player when near or once
// the wave is over, and adds its cash when the player touches it.
#pragma once

#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/World.h"

namespace gravelock {

class CoinController : public gl::Component {
  GL_COMPONENT(CoinController)

  // Its own collider, taken when it is created.
  gl::Ref<gl::Collider2D> col;
  // Set by the kill's scoring to the enemy kind's CashToGive.
  float Cash = 0.0f;

  // Within this distance of the player, or once the wave is complete, the coin flies to them.
  static constexpr float kMagnetDistance = 5.0f;
  static constexpr float kMagnetSpeed = 10.0f;
  static constexpr float kCoinTextScale = 0.7f;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFrameStep() override;
  void onTriggerEnter(gl::Collider2D& other) override;

 private:
  void showCoinText();

  std::string digits_;
};

}  // namespace gravelock
