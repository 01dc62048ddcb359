#include "waves/WaveHud.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frontend/UIManager.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiRect.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

constexpr int kStageCount = 5;
// Above the world-space canvases and the player's HUD, below menus.
constexpr int kHudSortingOrder = 20;
// Canvas units above the screen's centre.
constexpr float kCountdownRaise = 160.0f;

// An element centred on a point given in 1920 × 1080 reference pixels from the top centre of
// the parent (x right, y down), as the HUD layout is drawn up.
gl::GameObject& topCentre(gl::World& world, const char* name, gl::GameObject& parent, float x,
                          float y, float width, float height) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  auto* rect = o.getComponent<gl::UiRect>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {width, height};
  rect->setAnchoredPosition({x, -y});
  return o;
}

gl::Text& label(gl::GameObject& o, const char* text, float size, bool bold) {
  gl::Text& t = o.addComponent<gl::Text>(text, size, bold);
  t.alignment = gl::TextAlign::MiddleCenter;
  t.wrap = false;
  return t;
}

// A panel with one orange pip per stage: readable at a glance, drawn at twice its size.
gl::Sprite stageBadge(int stage) {
  constexpr int kWidth = 256, kHeight = 128;
  constexpr float kCorner = 24.0f, kPip = 18.0f;
  const gl::Color panel = gl::palette::kPanel, rim = gl::palette::kAccent;
  const gl::Color lit = gl::Color::hex(0xF4A56A), shade = gl::Color::hex(0xB4551A);
  std::vector<gl::Rgba> pixels(static_cast<size_t>(kWidth * kHeight), 0);
  const float spacing = 44.0f;
  const float firstX = kWidth * 0.5f - spacing * static_cast<float>(stage) * 0.5f;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Rounded-rectangle distance: negative inside.
      const float qx = std::fabs(px - kWidth * 0.5f) - kWidth * 0.5f + kCorner;
      const float qy = std::fabs(py - kHeight * 0.5f) - kHeight * 0.5f + kCorner;
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - kCorner;
      if (outside > 0.0f) continue;
      gl::Color c = outside > -5.0f ? rim : panel;
      for (int pip = 0; pip <= stage; ++pip) {
        const float cx = firstX + spacing * static_cast<float>(pip);
        const float d = std::hypot(px - cx, py - kHeight * 0.5f);
        // Light from the top-left: the upper-left half of each pip is lighter.
        if (d <= kPip)
          c = d > kPip - 3.0f ? shade : (px - cx + py - kHeight * 0.5f < 0 ? lit : rim);
      }
      pixels[static_cast<size_t>(y * kWidth + x)] = c.toRgba();
    }
  }
  gl::Sprite sprite;
  sprite.name = "stage_" + std::to_string(stage + 1);
  sprite.texture = std::make_shared<gl::Texture>(kWidth, kHeight, std::move(pixels));
  sprite.width = kWidth;
  sprite.height = kHeight;
  return sprite;
}

}  // namespace

void buildWaveHud(gl::World& world, WaveManager& director) {
  gl::GameObject& root = world.createObject("WaveHUD");
  gl::Canvas& canvas = root.addComponent<gl::Canvas>();
  canvas.sortingOrder = kHudSortingOrder;

  // "Wave N", shown once a wave's spawning begins.
  gl::Text& wave = label(topCentre(world, "WaveCounter", root, 0, 52, 520, 72), "Wave 1", 56, true);
  wave.setEnabled(false);
  director.WaveCounter = wave;

  gl::GameObject& stage = topCentre(world, "StageGO", root, 350, 52, 128, 64);
  gl::Image& picture = stage.addComponent<gl::Image>();
  picture.raycast = false;
  picture.keepProportions = true;
  picture.setEnabled(false);  // until the director shows a stage's picture
  director.StageGO = picture;
  if (director.Stages.empty())
    for (int s = 0; s < kStageCount; ++s)
      director.Stages.push_back(stageBadge(s));

  // The enemies left: a bar, or the number itself when few are left. Both appear at the round's
  // start.
  gl::GameObject& left = topCentre(world, "EnemiesLeftParent", root, 0, 118, 560, 44);
  left.setActive(false);
  director.EnemiesLeftParent = left;
  gl::GameObject& barObject = gl::createUiObject(world, "EnemyCountBar", &left);
  barObject.getComponent<gl::UiRect>()->stretch({0, 6}, {0, 6});
  gl::ProgressBar& bar = barObject.addComponent<gl::ProgressBar>();
  bar.fillColor = gl::palette::kDanger;
  bar.cornerRadius = 8.0f;
  bar.maxValue = 0;
  director.EnemyCountBar = bar;
  gl::GameObject& numberObject = gl::createUiObject(world, "EnemiesToKill", &left);
  numberObject.getComponent<gl::UiRect>()->stretch({0, -12}, {0, -12});
  gl::Text& number = label(numberObject, "", 52, true);
  number.color = gl::palette::kDanger;
  number.setEnabled(false);
  director.EnemiesToKill = number;

  // The stage's multipliers, which only riot mode assigns.
  if (!UIManager::ZombieMode) {
    struct Multiplier {
      const char* name;
      const char* caption;
      gl::Ref<gl::Text> WaveManager::*field;
    };
    const Multiplier multipliers[] = {{"EnemyHealth", "HEALTH", &WaveManager::EnemyHealth},
                                      {"EnemyStrength", "DAMAGE", &WaveManager::EnemyStrength},
                                      {"ScoreText", "SCORE", &WaveManager::ScoreText}};
    // Each a caption ending just left of its point and a value starting just right of it.
    float x = -190.0f;
    for (const Multiplier& m : multipliers) {
      gl::Text& caption =
          label(topCentre(world, m.caption, root, x - 64, 172, 120, 32), m.caption, 22, false);
      caption.alignment = gl::TextAlign::MiddleRight;
      caption.color = gl::Color::hex(0xC9CCD1);
      gl::Text& value = label(topCentre(world, m.name, root, x + 46, 172, 84, 36), "x1", 30, true);
      value.alignment = gl::TextAlign::MiddleLeft;
      value.color = gl::palette::kAccent;
      director.*m.field = value;
      x += 190.0f;
    }
  }

  // The countdown, in the middle of the screen a little above the player, who stands at the
  // centre; the director switches it on.
  gl::GameObject& countdownObject = gl::createUiObject(world, "CountdownText", &root);
  auto* middle = countdownObject.getComponent<gl::UiRect>();
  middle->sizeDelta = {1400, 140};
  middle->setAnchoredPosition({0, kCountdownRaise});
  gl::Text& countdown = label(countdownObject, WaveManager::kCountdownMessage, 76, true);
  countdown.setEnabled(false);
  director.CountdownText = countdown;

  if (const gl::AudioService* audio = world.findService<gl::AudioService>()) {
    gl::AudioSource& beep = root.addComponent<gl::AudioSource>(audio->clip("beep"));
    beep.setPlayOnAwake(false);
    director.CountDownTimer = beep;
  }
}

}  // namespace gravelock
