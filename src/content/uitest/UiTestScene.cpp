/*
 * Builds a fixed showcase of widgets in code and registers it as a scene. The builder makes the
 * camera and one screen canvas, then fills the canvas through small helpers that create an object,
 * place it and add its component. The values shown are constants, apart from the slider's number,
 * which a listener writes, and the frame counter. A second canvas hangs on an object in the world.
 * Selecting the store button comes last and depends on the UI service being there.
 */
#include "content/uitest/UiTestScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/uitest/FrameCounterLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace gravelock {
namespace {

// The canvas strip and the camera's background use these two, so text can be judged against a
// light and a dark floor.
const gl::Color kConcrete = gl::Color::hex(0x8A8C8F);
const gl::Color kAsphalt = gl::Color::hex(0x4A4D52);
// The resting colour of the menu buttons; the disabled colour in menuLook() repeats its hex value
// with less alpha, so change the two together.
const gl::Color kButtonFace = gl::Color::hex(0x2A2E36);

// Elements are placed by their top-left corner in 1920 × 1080 reference pixels, y down, as the
// HUD layout is drawn up.
gl::GameObject& place(gl::World& w, const char* name, gl::GameObject& parent, float x, float y,
                      float width, float height) {
  gl::GameObject& o = gl::createUiObject(w, name, &parent);
  auto* r = o.getComponent<gl::UiRect>();
  // Both anchors sit on the parent's top-left corner, so sizeDelta is the plain width and height
  // and resizing the parent does not stretch the element.
  r->anchorMin = r->anchorMax = r->pivot = {0.0f, 1.0f};
  r->sizeDelta = {width, height};
  // The rect's y runs up while callers count down from the top, hence the sign: the title at (60,
  // 36) is anchored at (60, -36).
  r->setAnchoredPosition({x, -y});
  return o;
}

// The returned component belongs to the new object; callers need the reference only to change the
// text later, as the slider's value label does.
gl::Text& label(gl::World& w, gl::GameObject& parent, const char* name, float x, float y,
                float width, float height, std::string_view text, float size, bool bold,
                gl::TextAlign align = gl::TextAlign::UpperLeft) {
  gl::Text& t =
      place(w, name, parent, x, y, width, height).addComponent<gl::Text>(text, size, bold);
  t.alignment = align;
  return t;
}

// A text filling its parent, centred: the label of a button.
void caption(gl::World& w, gl::GameObject& parent, std::string_view text) {
  gl::GameObject& o = gl::createUiObject(w, "Text", &parent);
  // Stretched rather than placed, so the caption follows the button's size and needs no numbers of
  // its own.
  o.getComponent<gl::UiRect>()->stretch();
  gl::Text& t = o.addComponent<gl::Text>(text, 36.0f, true);
  t.alignment = gl::TextAlign::MiddleCenter;
  t.wrap = false;
}

// Returned by value, so the slider and drop-down can set their own normal colour without touching
// the buttons.
gl::ColorBlock menuLook() {
  gl::ColorBlock c;
  c.normal = kButtonFace;
  c.highlighted = gl::Color::hex(0x3A404A);
  c.pressed = gl::Color::hex(0x1E2127);
  c.selected = gl::palette::kAccent;
  c.disabled = gl::Color::hex(0x2A2E36, 0.45f);
  return c;
}

// The name serves both as the object's name and as the caption. Only y varies: callers step it by
// 100, which leaves 20 between buttons 80 high.
gl::Button& menuButton(gl::World& w, gl::GameObject& parent, const char* name, float y) {
  gl::GameObject& o = place(w, name, parent, 60, y, 360, 80);
  o.addComponent<gl::Image>().cornerRadius = 10.0f;
  gl::Button& b = o.addComponent<gl::Button>();
  b.colors = menuLook();
  caption(w, o, name);
  return b;
}

// A gold coin drawn by code, to show an image with a sprite.
gl::Sprite coinSprite() {
  constexpr int kSize = 64;
  // Rows of 64 pixels, all starting at 0, which is fully transparent; whatever the loop skips
  // stays that way and gives the coin its round outline.
  std::vector<gl::Rgba> pixels(static_cast<size_t>(kSize * kSize), 0);
  const gl::Color gold = gl::Color::hex(0xF2C230), rim = gl::Color::hex(0x9C7A14);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Half a pixel is added to measure from pixel centres, so the coin is symmetric: x runs from
      // -31.5 to 31.5.
      const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
      const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Keeps a radius of 31, one pixel short of the texture's edge.
      if (d > kSize / 2.0f - 1.0f) continue;
      // Two dark bands: the rim beyond 26 and an inner ring between 12 and 16 from the centre. A
      // distance of 28 is rim, 20 is gold and 13 is ring.
      const bool edge = d > kSize / 2.0f - 6.0f || std::fabs(d - 14.0f) < 2.0f;
      pixels[static_cast<size_t>(y * kSize + x)] = (edge ? rim : gold).toRgba();
    }
  gl::Sprite s;
  s.name = "Coin";
  // The pixels are moved into the texture, so the vector must not be read after this. Copies of
  // the sprite share the one texture.
  s.texture = std::make_shared<gl::Texture>(kSize, kSize, std::move(pixels));
  s.width = s.height = kSize;
  return s;
}

void buildUiTest(gl::World& w) {
  gl::GameObject& eye = w.createObject("Main Camera");
  eye.setTag("MainCamera");
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  camera.setOrthographicSize(11.25f);  // 40 units across at 16:9
  camera.setBackgroundColor(kAsphalt);

  gl::GameObject& root = w.createObject("Canvas");
  root.addComponent<gl::Canvas>();

  // A strip of concrete floor, so the outlined text is seen on both floors of the game.
  gl::GameObject& floor = gl::createUiObject(w, "Floor", &root);
  auto* fr = floor.getComponent<gl::UiRect>();
  // Anchored along the whole bottom edge: the width delta of 0 means exactly the parent's width,
  // and with the pivot at the bottom the 400 of height grows upwards.
  fr->setAnchors({0, 0}, {1, 0});
  fr->pivot = {0.5f, 0.0f};
  fr->sizeDelta = {0, 400};
  // Decoration only, so it is kept out of pointer hits.
  floor.addComponent<gl::Image>(kConcrete).raycast = false;

  label(w, root, "Title", 60, 36, 1100, 80, "GRAVELOCK  \u00B7  UI TEST", 64, true);
  label(w, root, "About", 60, 124, 880, 110,
        "Texts wrap inside their rectangles and keep a dark outline, so they read on "
        "concrete, asphalt or blood.",
        28, false);

  // Buttons: the store is selected, the locked one is not interactable.
  menuButton(w, root, "Play", 270);
  // Kept for the end of the function, where it becomes the selected element.
  gl::Button& store = menuButton(w, root, "Store", 370);
  menuButton(w, root, "Options", 470);
  menuButton(w, root, "Locked", 570).interactable = false;

  // Slider with its value beside it.
  label(w, root, "MusicLabel", 520, 270, 400, 40, "Music volume", 28, false);
  gl::Slider& music = place(w, "Music", root, 520, 318, 440, 44).addComponent<gl::Slider>();
  music.maxValue = 20;
  music.wholeNumbers = true;
  music.colors = menuLook();
  music.colors.normal = gl::Color::white();
  gl::Text& musicValue =
      label(w, root, "MusicValue", 980, 312, 80, 56, "", 36, true, gl::TextAlign::MiddleLeft);
  // Added before setValue(12) below, because the label starts empty and nothing else writes to it.
  // The lambda is mutable so it can refill its own string on each change, and it tests the
  // reference in case the text has gone before the slider.
  music.onValueChanged.addListener(
      [value = gl::Ref<gl::Text>(musicValue), digits = std::string()](float v) mutable {
        gl::formatFloat(digits, v);
        if (value) value->setText(digits);
      });
  music.setValue(12);

  // Progress bars: whole-number ranges.
  label(w, root, "HealthLabel", 520, 384, 400, 40, "Health 65 / 100", 28, false);
  gl::ProgressBar& health =
      place(w, "HealthBar", root, 520, 428, 540, 36).addComponent<gl::ProgressBar>();
  health.fillColor = gl::palette::kOk;
  health.cornerRadius = 6;
  // The label above is fixed text, so its 65 has to be changed along with this one.
  health.setCurrent(65);
  label(w, root, "EnemiesLabel", 520, 480, 400, 40, "Enemies left 7 / 20", 28, false);
  gl::ProgressBar& enemies =
      place(w, "EnemiesBar", root, 520, 524, 540, 36).addComponent<gl::ProgressBar>();
  enemies.fillColor = gl::palette::kDanger;
  // With a maximum of 20, the 7 set below fills 0.35 of the bar, matching the fixed label.
  enemies.maxValue = 20;
  enemies.cornerRadius = 6;
  enemies.setCurrent(7);

  // Drop-down list.
  label(w, root, "WaveLabel", 520, 580, 400, 40, "Starting wave", 28, false);
  gl::Dropdown& waves =
      place(w, "StartingWave", root, 520, 624, 540, 64).addComponent<gl::Dropdown>();
  // The options go in first, so that the value set next has an entry to refer to.
  waves.addOptions({"Wave 1", "Wave 11", "Wave 21", "Wave 31", "Wave 41"});
  waves.setValue(2);
  waves.colors = menuLook();
  // Overrides only the resting colour; the other states keep the menu's look.
  waves.colors.normal = gl::Color::white();

  // The number formats, on a panel with a coin.
  gl::GameObject& panel = place(w, "Numbers", root, 1180, 270, 680, 420);
  panel.addComponent<gl::Image>(gl::palette::kPanel).cornerRadius = 14;
  gl::Image& coin = place(w, "Coin", panel, 560, 24, 88, 88).addComponent<gl::Image>();
  coin.sprite = coinSprite();
  coin.keepProportions = true;
  const std::string rows[] = {
      "Score  " + gl::formatZeroPadded(420, 6),
      "Cigarettes  " + gl::formatZeroPadded(7, 2),
      "Bonus  " + gl::formatMinutesSeconds(4, 5),
      "Damage  " + gl::formatFloat(47.5f) + "   Crit  " + gl::formatFloat(1.3f),
      "Wave total  " + gl::formatFloat(50.0f),
  };
  // Five rows 76 apart start at 28 and the last at 332; being 60 high it ends at 392, which leaves
  // 28 of the panel's 420 below it. A sixth row would not fit.
  float y = 28;
  for (const std::string& row : rows) {
    label(w, panel, "Row", 32, y, 620, 60, row, 40, true);
    y += 76;
  }

  // Touch controls, shown here whatever the last input was.
  label(w, root, "WalkLabel", 80, 700, 300, 40, "Walk", 30, true, gl::TextAlign::UpperCenter);
  // The two sticks mirror each other: this one starts 80 from the left edge, and the other ends at
  // 1540 + 300 = 1840, 80 from the right.
  gl::OnScreenStick& walk =
      place(w, "WalkStick", root, 80, 750, 300, 300).addComponent<gl::OnScreenStick>();
  walk.visibility = gl::TouchVisibility::Always;
  label(w, root, "AimLabel", 1540, 700, 300, 40, "Aim", 30, true, gl::TextAlign::UpperCenter);
  gl::OnScreenStick& aim =
      place(w, "AimStick", root, 1540, 750, 300, 300).addComponent<gl::OnScreenStick>();
  aim.stick = gl::Stick::Aim;
  aim.visibility = gl::TouchVisibility::Always;
  // One row for each button: its name, which is also its label, the input it triggers and its
  // top-left corner. Add a row to get another button.
  const struct {
    const char* name;
    gl::InputButton action;
    float x, y;
  } touchButtons[] = {{"FIRE", gl::InputButton::Fire, 1370, 905},
                      {"DODGE", gl::InputButton::Dodge, 1370, 735},
                      {"RELOAD", gl::InputButton::Reload, 1200, 920}};
  for (const auto& tb : touchButtons) {
    gl::OnScreenButton& b =
        place(w, tb.name, root, tb.x, tb.y, 150, 150).addComponent<gl::OnScreenButton>();
    b.action = tb.action;
    b.label = tb.name;
    // The longest label gets smaller type to suit the same 150-wide button.
    b.fontSize = tb.action == gl::InputButton::Reload ? 24.0f : 30.0f;
    b.visibility = gl::TouchVisibility::Always;
  }

  // A world-space canvas over a spot on the floor, as enemies carry their health and hit numbers.
  gl::GameObject& spot = w.createObject("Enemy");
  spot.transform().setPosition({-1.5f, -6.0f});
  gl::GameObject& worldCanvas = gl::createUiObject(w, "WorldCanvas", &spot);
  gl::Canvas& overFloor = worldCanvas.addComponent<gl::Canvas>();
  overFloor.mode = gl::CanvasMode::WorldSpace;
  overFloor.sortingOrder = 1;  // the floor here is UI, so this one goes over it
  worldCanvas.getComponent<gl::UiRect>()->sizeDelta = {240, 120};
  // The camera shows 2 * 11.25 = 22.5 units in height, and 1080 / 22.5 is 48 pixels a unit. The
  // 240 by 120 canvas thus covers 5 by 2.5 units; change the camera's size and this scale must
  // follow.
  worldCanvas.transform().setLocalScale({1.0f / 48.0f, 1.0f / 48.0f});  // a pixel a unit at 1080p
  gl::GameObject& hit = gl::createUiObject(w, "HitText", &worldCanvas);
  hit.getComponent<gl::UiRect>()->stretch({0, 40}, {0, 0});
  gl::Text& hitText = hit.addComponent<gl::Text>("CRITICAL\n " + gl::formatFloat(47.5f), 30, true);
  hitText.color = gl::Color{1, 0, 0, 1};
  hitText.alignment = gl::TextAlign::MiddleCenter;
  gl::GameObject& bar = gl::createUiObject(w, "EnemyHealth", &worldCanvas);
  bar.getComponent<gl::UiRect>()->anchorAt({0.5f, 0.0f}, {0, 6}, {200, 24});
  gl::ProgressBar& enemyHealth = bar.addComponent<gl::ProgressBar>();
  enemyHealth.fillColor = gl::palette::kDanger;
  enemyHealth.setCurrent(40);

  // It draws straight through the UI service, so it needs no rectangle or text object of its own.
  root.addComponent<FrameCounterLabel>();

  // Without the service the scene is still built, just with nothing selected.
  if (gl::UiSystem* ui = w.findService<gl::UiSystem>()) ui->setSelected(&store);
}

}  // namespace

// Only hands over the builder function; no object is made by this call.
void registerUiTestScene(gl::World& world) {
  world.scenes().registerScene("UITest", buildUiTest);
}

}  // namespace gravelock
