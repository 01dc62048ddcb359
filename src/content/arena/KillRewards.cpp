// The templates of a kill's rewards — the floating score, the cash coin and its text, the
// kill-streak banner — and the sound manager whose coin sound a collected coin plays.
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/arena/ArenaTemplates.h"
#include "content/arena/RiseAndFade.h"
#include "content/arena/WaveScreens.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/SoundManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"

namespace gravelock::arena {
namespace {

constexpr float kCoinRadius = 0.35f;
const gl::Color kCoinGold = gl::Color::hex(0xF2C230);

gl::GameObject& uiTemplate(gl::TemplateStore& store, const char* name, gl::GameObject* parent,
                           gl::Vec2 size) {
  gl::GameObject& o = parent ? store.createChild(*parent, name) : store.create(name);
  o.addComponent<gl::UiRect>().sizeDelta = size;
  return o;
}

gl::Text& popupText(gl::GameObject& o, float size, gl::Color colour, gl::TextAlign align) {
  gl::Text& t = o.addComponent<gl::Text>("", size, true);
  t.alignment = align;
  t.wrap = false;
  t.color = colour;
  return t;
}

void popupLife(gl::GameObject& o, float riseSpeed, float lifetime, float fadeTime) {
  o.addComponent<gl::CanvasGroup>().blocksRaycasts = false;
  auto& life = o.addComponent<RiseAndFade>();
  life.riseSpeed = riseSpeed;
  life.lifetime = lifetime;
  life.fadeTime = fadeTime;
}

// The points of a kill, on the players' HUD where the enemy fell; the kill writes them.
gl::GameObject& scoreText(gl::TemplateStore& store) {
  gl::GameObject& root = uiTemplate(store, "ScoreCollectedText", nullptr, {260, 64});
  popupText(root, 44, gl::Color::white(), gl::TextAlign::MiddleCenter);
  popupLife(root, 90.0f, 0.8f, 0.35f);
  return root;
}

// "+$" and the amount, over the player; the coin writes the amount into the first child.
gl::GameObject& coinText(gl::TemplateStore& store) {
  gl::GameObject& root = uiTemplate(store, "CoinText", nullptr, {240, 64});
  popupLife(root, 70.0f, 0.9f, 0.35f);
  gl::GameObject& amount = uiTemplate(store, "Amount", &root, {120, 64});
  amount.transform().setLocalPosition({60, 0});
  popupText(amount, 48, kCoinGold, gl::TextAlign::MiddleLeft);
  gl::GameObject& sign = uiTemplate(store, "Sign", &root, {120, 64});
  sign.transform().setLocalPosition({-60, 0});
  popupText(sign, 48, kCoinGold, gl::TextAlign::MiddleRight).setText("+$");
  return root;
}

std::shared_ptr<const gl::AnimatorController> coinGlow() {
  static const std::shared_ptr<const gl::AnimatorController> glow = [] {
    gl::AnimatorControllerDef def;
    def.name = "CoinGlow";
    gl::AnimatorState pulse{"Pulse", {}, 1.0f};
    pulse.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {0.4f, {0.18f, 0.18f}}, {0.8f, {0.0f, 0.0f}}};
    def.states = {pulse};
    std::string error;
    auto made = gl::AnimatorController::create(def, &error);
    if (!made) gl::log("Arena: the coin's glow is broken: " + error);
    return made;
  }();
  return glow;
}

// A trigger on the pickups' layer, which meets only the player, so enemies and bullets pass it.
gl::GameObject& cashCoin(gl::World& world, const GameAssets& assets) {
  gl::GameObject& root = world.templates().create("CashCoin");
  root.setTag("Cash");
  root.setLayer(physicsLayer(world, "Pickups"));
  root.addComponent<gl::Rigidbody2D>().setKinematic(true);
  root.addComponent<gl::CircleCollider2D>(kCoinRadius).setTrigger(true);
  root.addComponent<gl::SpriteRenderer>(assets.atlas.share("coin")).setSortingLayer("Default");
  if (auto glow = coinGlow()) root.addComponent<gl::Animator>(std::move(glow));
  root.addComponent<CoinController>();
  return root;
}

// A world canvas spawned at the player; the combo step puts the streak's sprite on the child
// image.
gl::GameObject& killStreakBanner(gl::TemplateStore& store) {
  gl::GameObject& root = uiTemplate(store, "KillStreakGO", nullptr, {6.0f, 1.5f});
  gl::Canvas& canvas = root.addComponent<gl::Canvas>();
  canvas.mode = gl::CanvasMode::WorldSpace;
  canvas.sortingOrder = 10;
  popupLife(root, 0.8f, 1.6f, 0.5f);
  gl::GameObject& banner = uiTemplate(store, "Banner", &root, {6.0f, 1.5f});
  banner.transform().setLocalPosition({0.0f, 1.8f});
  gl::Image& image = banner.addComponent<gl::Image>();
  image.keepProportions = true;
  image.raycast = false;
  return root;
}

void soundManager(gl::World& world, const GameAssets& assets) {
  gl::GameObject& o = world.createObject("SoundManager");
  o.addComponent<gl::AudioSource>().setPlayOnAwake(false);
  o.addComponent<gl::SoundManager>().coinSound = assets.sound("coin");
}

}  // namespace

void attachKillRewards(gl::World& world, CharacterStats& player, const GameAssets& assets) {
  gl::TemplateStore& store = world.templates();
  // Templates outlive the scene: a rebuilt arena takes the ones it made before.
  gl::GameObject* score = store.find("ScoreCollectedText");
  player.ScoreCollectedText = score ? *score : scoreText(store);
  gl::GameObject* coin = store.find("CashCoin");
  player.CashCoin = coin ? *coin : cashCoin(world, assets);
  gl::GameObject* text = store.find("CoinText");
  player.coinText = text ? *text : coinText(store);
  gl::GameObject* banner = store.find("KillStreakGO");
  player.KillStreakGO = banner ? *banner : killStreakBanner(store);
  for (size_t i = 0; i < player.Killstreaks.size(); ++i)
    player.Killstreaks[i] = assets.atlas.share("killstreak_" + std::to_string(i));
  soundManager(world, assets);
}

}  // namespace gravelock::arena
