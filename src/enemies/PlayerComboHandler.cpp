// The kill's score, combo and cash coin, registered by the death routine once per kill.
#include <string>

#include "core/ObjectPool.h"
#include "enemies/attackPlayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

constexpr float kComboWindow = 40.0f;
constexpr int kPointsPerComboStep = 10;
constexpr float kTextJitterX = 0.2f;
constexpr float kTextRaise = 0.4f;
constexpr const char* kPlayersHud = "PlayersHUD";

// Where a world point shows on a screen-space canvas, in canvas units from its centre, as the
// main camera sees it; without a camera the UI views 40 units across centred on the origin.
gl::Vec2 canvasPointOf(const gl::World& world, const gl::Canvas& canvas, gl::Vec2 at) {
  const gl::Camera* camera = gl::Camera::main(world);
  if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) {
    const gl::Vec2 screen = gl::Canvas::kReferenceSize;
    const float unitsPerWorldUnit =
        screen.x / gl::UiSystem::kDefaultUnitsAcross / canvas.scaleFor(screen.x, screen.y);
    return at * unitsPerWorldUnit;
  }
  const float width = static_cast<float>(camera->pixelWidth());
  const float height = static_cast<float>(camera->pixelHeight());
  const gl::Vec2 screen = camera->worldToScreenPoint(at);
  const float k = canvas.scaleFor(width, height);
  return {(screen.x - width * 0.5f) / k, (height * 0.5f - screen.y) / k};
}

gl::Text* textOf(gl::GameObject& object) {
  if (auto* text = object.getComponent<gl::Text>()) return text;
  return object.getComponentInChildren<gl::Text>();
}

}  // namespace

void attackPlayer::PlayerComboHandler() {
  CharacterStats* player = CharacterStats::CS.get();
  // A special inmate's kills count for nothing at all.
  if (!player || player->Special) return;
  player->ComboTimer = kComboWindow;
  CharacterStats::Combo += 1;
  const float points = WaveManager::ScoreMultiplier *
                       static_cast<float>(CharacterStats::Combo * kPointsPerComboStep);

  ObjectPool& pool = ObjectPool::instance(world());
  const gl::Vec2 here = transform().position();
  if (gl::GameObject* original = player->ScoreCollectedText.get()) {
    const float jitter = world().random().range(-kTextJitterX, kTextJitterX);
    const gl::Vec2 at = here + gl::Vec2{jitter, kTextRaise};
    gl::GameObject& floating = pool.Spawn(*original, at, transform().rotation());
    if (gl::Text* text = textOf(floating)) {
      // Reused, so a kill formats its points without a fresh string.
      static std::string digits;
      gl::formatFloat(digits, points);
      text->setText(digits);
      text->color = gl::Color::white();
    }
    if (gl::GameObject* hud = world().find(kPlayersHud)) {
      gl::Transform& t = floating.transform();
      t.setParent(&hud->transform(), false);
      // On the players' HUD, a screen canvas, the text stands where the enemy fell on screen.
      const gl::Canvas* canvas = hud->getComponent<gl::Canvas>();
      t.setLocalPosition(canvas && canvas->mode == gl::CanvasMode::ScreenSpace
                             ? canvasPointOf(world(), *canvas, at)
                             : hud->transform().inverseTransformPoint(at));
      t.setLocalScale({1.0f, 1.0f});
    }
  }

  const int whole = static_cast<int>(points);
  CharacterStats::Score += whole;
  WaveManager::ScoreTotal += whole;

  if (gl::GameObject* original = player->CashCoin.get()) {
    gl::GameObject& coin = pool.Spawn(*original, here);
    if (auto* controller = coin.getComponent<CoinController>())
      controller->Cash = EnemyType ? EnemyType->CashToGive : 0.0f;
  }
}

}  // namespace gravelock
