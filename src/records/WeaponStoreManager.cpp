/*
 * Each call runs a routine that sets and shows the line, waits, then hides and empties it.
 */
#include "records/WeaponStoreManager.h"

namespace gravelock {

void WeaponStoreManager::onFirstFrame() {
  WSM = *this;
}

void WeaponStoreManager::ShowText(std::string_view desc) {
  startRoutine(TextFromShop(desc));
}

gl::Routine WeaponStoreManager::TextFromShop(std::string_view desc) {
  if (gl::Text* text = ShopText.get()) {
    text->setText(desc);
    text->gameObject().setActive(true);
  }
  co_await gl::waitSeconds(kShowSeconds);
  // Looked up again because the text may have been destroyed during the wait.
  if (gl::Text* text = ShopText.get()) {
    text->gameObject().setActive(false);
    text->setText({});
  }
}

}  // namespace gravelock
