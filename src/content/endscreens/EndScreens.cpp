/*
 * Builds two end-of-run scenes from one layout: a dimmed canvas with a panel holding the title, an
 * optional note, the score, the wave total in riot mode and a Restart button. The scene list gets
 * two small builders, which differ in name, sorting order and note and leave the rest to
 * endScreen. Scores and the mode flag are read from static members during the build and written
 * into the texts as strings, so a later change to them does not reach a panel already built.
 */
#include "content/endscreens/EndScreens.h"

#include <string>
#include <string_view>

#include "content/arena/ArenaScene.h"
#include "frontend/UIManager.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/CharacterStats.h"
#include "waves/WaveManager.h"

namespace gravelock::endscreens {
namespace {

constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);

// Hangs the element from the middle of its parent's top edge: y is zero there and negative further
// down, which is why the callers keep subtracting.
gl::GameObject& element(gl::World& world, const char* name, gl::GameObject& parent, float y,
                        gl::Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->anchorAt({0.5f, 1.0f}, {0.0f, y}, size);
  return o;
}

gl::Text& line(gl::GameObject& o, std::string_view value, float size, bool bold, gl::Color color) {
  gl::Text& t = o.addComponent<gl::Text>(value, size, bold);
  t.alignment = gl::TextAlign::MiddleCenter;
  t.wrap = false;
  t.color = color;
  return t;
}

// A dimmed screen with one panel that takes all input until the arena is loaded again.
void endScreen(gl::World& world, const char* name, int order, std::string_view note) {
  gl::GameObject& root = world.createObject(name);
  root.addComponent<gl::Canvas>().sortingOrder = order;
  gl::GameObject& dim = gl::createUiObject(world, "Dim", &root);
  dim.getComponent<gl::UiRect>()->stretch();
  dim.addComponent<gl::Image>(gl::Color::hex(0x000000, 0.55f));

  const bool riot = !UIManager::ZombieMode;
  // Each optional row adds 70 here and takes 70 from y below, so Restart stays 170 above the
  // panel's bottom edge: with neither row it sits at -300 of 470, with both at -440 of 610.
  // Changing a row's step means changing this sum too.
  const float height = (note.empty() ? 470.0f : 540.0f) + (riot ? 70.0f : 0.0f);
  gl::GameObject& panel = gl::createUiObject(world, "Panel", &root);
  panel.getComponent<gl::UiRect>()->sizeDelta = {760.0f, height};
  // Nearly opaque, so nothing of the arena behind competes with the panel's text.
  gl::Image& look = panel.addComponent<gl::Image>(gl::palette::kPanel.withAlpha(0.97f));
  look.cornerRadius = 18.0f;

  float y = -40.0f;
  line(element(world, "Title", panel, y, {700, 110}), "GAME OVER", 96, true, gl::palette::kDanger);
  y -= 130.0f;
  if (!note.empty()) {
    line(element(world, "Note", panel, y, {700, 50}), note, 30, false, gl::Color::white());
    y -= 70.0f;
  }
  line(element(world, "ScoreCaption", panel, y, {400, 34}), "SCORE", 26, true, kCaption);
  // Placed 34 below its caption without moving y; the 120 that follows covers both.
  line(element(world, "Score", panel, y - 34.0f, {500, 76}),
       gl::formatZeroPadded(CharacterStats::Score, 6), 68, true, gl::Color::white());
  y -= 120.0f;
  // The wave director's total counts every wave's score with its multipliers; riot mode only.
  if (riot) {
    const std::string total = "RIOT TOTAL  " + gl::formatZeroPadded(WaveManager::ScoreTotal, 6);
    line(element(world, "ScoreTotal", panel, y, {600, 44}), total, 34, true, gl::palette::kAccent);
    y -= 70.0f;
  }

  gl::GameObject& restart = element(world, kRestart, panel, y - 10.0f, {340, 96});
  gl::Image& face = restart.addComponent<gl::Image>(gl::palette::kAccent);
  face.cornerRadius = 14.0f;
  gl::Button& button = restart.addComponent<gl::Button>();
  button.targetGraphic = face;
  // The listener keeps a reference to the world, so the world must outlive the button.
  button.onClick.addListener([&world] { world.scenes().loadScene(arena::kSceneName); });
  gl::GameObject& label = gl::createUiObject(world, "Label", &restart);
  label.getComponent<gl::UiRect>()->stretch();
  line(label, "Restart", 44, true, gl::Color::white());

  // Keys, pads and taps all land on the panel; "Submit" presses Restart at once.
  root.addComponent<gl::ModalOverlay>().firstSelected = button;
}

}  // namespace

void buildDeathScreen(gl::World& world) {
  endScreen(world, kDeathScreen, kEndScreenOrder, "");
}

void buildRateMe(gl::World& world) {
  // One above the death screen's order, so this prompt is drawn on top when both canvases are up.
  endScreen(world, kRateMe, kEndScreenOrder + 1, "Enjoying Gravelock? Tell us how we're doing.");
}

void registerEndScreens(gl::World& world) {
  world.scenes().registerScene(kDeathScreen, buildDeathScreen);
  world.scenes().registerScene(kRateMe, buildRateMe);
}

}  // namespace gravelock::endscreens
