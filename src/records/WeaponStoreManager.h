// WeaponStoreManager: the store's notice line — "+ Pistol Ammo", "+ Item" — shown for 3 s after
// a pickup or a purchase. It lives on an object that is always active, not on the store window,
// so a notice clears on time even when the store closes meanwhile.
#pragma once

#include <string_view>

#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

namespace gravelock {

class WeaponStoreManager : public gl::Component {
  GL_COMPONENT(WeaponStoreManager)

  // Set when it starts (its first frame).
  static inline gl::Ref<WeaponStoreManager> WSM;

  gl::Ref<gl::Text> ShopText;

  static constexpr float kShowSeconds = 3.0f;

  // Shows desc for kShowSeconds, as a routine of its own.
  void ShowText(std::string_view desc);
  // Each call runs on its own: one that ends hides and empties whatever the line shows by then,
  // so a notice shown again within 3 s goes when the earlier call's 3 s are up. desc is read
  // before the first wait only, so a caller's temporary string is safe.
  gl::Routine TextFromShop(std::string_view desc);

  static void resetStatics() { WSM = {}; }

 protected:
  void onFirstFrame() override;
};

}  // namespace gravelock
