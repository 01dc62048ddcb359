/*
 * Pulls a coin towards the player, pays its cash on touch and returns the coin to the object pool.
 * The frame step does the moving; the trigger callback credits the cash, shows the amount on a HUD
 * and recycles the object. Both look the player up through CharacterStats::CS and do nothing
 * without one.
 */
#include "player/CoinController.h"

#include "core/ObjectPool.h"
#include "platform/kit/SoundManager.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

// The coin text goes on the character's HUD object; a level that names none has it on the
// players' HUD canvas.
constexpr const char* kPlayersHud = "PlayersHUD";

}  // namespace

void CoinController::onCreated() {
  col = gameObject().getComponent<gl::Collider2D>();
}

void CoinController::onEnabled() {
  // Collecting switches the collider off; a coin the pool hands out again must be collectable.
  if (gl::Collider2D* collider = col.get()) collider->setEnabled(true);
}

void CoinController::onFrameStep() {
  const CharacterStats* player = CharacterStats::CS.get();
  if (!player) return;
  const gl::Vec2 here = transform().position();
  const gl::Vec2 target = player->transform().position();
  const float distance = gl::distance(here, target);
  if (distance > kMagnetDistance && !WaveManager::WaveComplete) return;
  const float step = kMagnetSpeed * world().time().deltaTime;
  // Snapping to the target when the step would reach it prevents overshoot and a division by zero
  // at distance 0. Otherwise, with a 0.1 second frame and a distance of 4, step is 1 and the coin
  // covers a quarter of the gap.
  transform().setPosition(distance <= step ? target : here + (target - here) * (step / distance));
}

void CoinController::onTriggerEnter(gl::Collider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  CharacterStats* player = CharacterStats::CS.get();
  if (!player) return;
  if (gl::SoundManager* sounds = gl::SoundManager::instance.get()) sounds->playCoinSound();
  if (gl::Collider2D* collider = col.get()) collider->setEnabled(false);
  player->Cash += Cash;
  // The text reads this coin's Cash, so it is made before the coin goes back to the pool.
  showCoinText();
  ObjectPool::instance(world()).Recycle(gameObject());
}

void CoinController::showCoinText() {
  const CharacterStats* player = CharacterStats::CS.get();
  gl::GameObject* original = player ? player->coinText.get() : nullptr;
  if (!original) return;
  gl::GameObject* hud = player->PlayerHUD.get();
  if (!hud) hud = world().find(kPlayersHud);
  if (!hud) return;
  gl::GameObject& text = ObjectPool::instance(world()).Spawn(*original);
  gl::Transform& t = text.transform();
  t.setParent(&hud->transform(), false);
  t.setLocalPosition({});
  t.setLocalScale({kCoinTextScale, kCoinTextScale});
  if (t.childCount() == 0) return;
  if (auto* amount = t.child(0).gameObject().getComponent<gl::Text>()) {
    gl::formatFloat(digits_, Cash);
    amount->setText(digits_);
  }
}

}  // namespace gravelock
