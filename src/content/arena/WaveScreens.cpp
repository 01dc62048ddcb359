// The screens between waves: the weapon store window (content/arena/StoreWindow.cpp) and the HUD
// control that shows it, the stage-complete and the game-complete screen. Each window is a modal
// overlay, so while it shows, gameplay gets no input; a complete screen's one control is
// selected, so "Submit" presses it, and a click or a tap on it does the same.
#include <string>
#include <string_view>

#include "content/arena/StoreWindow.h"
#include "content/arena/WaveScreens.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "waves/WaveManager.h"

namespace gravelock::arena {
namespace {

// Above the wave HUD (20); the store's own HUD control sits between the two.
constexpr int kScreenSortingOrder = 40;
constexpr int kStoreControlSortingOrder = 30;
constexpr int kStages = WaveManager::kLastRiotWave / 10;

const gl::Color kDim = gl::Color::hex(0x000000, 0.55f);
const gl::Color kButtonFace = gl::Color::hex(0x2A2E36);

// The stage just finished, written each time its screen shows.
class StageCaption final : public gl::Component {
  GL_COMPONENT(StageCaption)

 public:
  StageCaption() = default;
  StageCaption(const StageCaption& other) : Component(other) {}

 protected:
  void onEnabled() override {
    gl::Text* text = gameObject().getComponent<gl::Text>();
    const WaveManager* director = WaveManager::WM.get();
    if (!text || !director) return;
    line_.assign("STAGE ")
        .append(std::to_string(director->CurrentWave / 10))
        .append(" OF ")
        .append(std::to_string(kStages));
    text->setText(line_);
  }

 private:
  std::string line_;
};

gl::GameObject& element(gl::World& world, const char* name, gl::GameObject& parent, gl::Vec2 at,
                        gl::Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  auto* rect = o.getComponent<gl::UiRect>();
  rect->sizeDelta = size;
  rect->setAnchoredPosition(at);
  return o;
}

gl::Text& label(gl::World& world, const char* name, gl::GameObject& parent, gl::Vec2 at,
                gl::Vec2 size, std::string_view text, float fontSize, bool bold, gl::Color colour) {
  gl::Text& t = element(world, name, parent, at, size).addComponent<gl::Text>(text, fontSize, bold);
  t.alignment = gl::TextAlign::MiddleCenter;
  t.wrap = false;
  t.color = colour;
  return t;
}

// Dark until selected, orange while it is, so a keyboard or gamepad player sees what "Submit"
// will press.
gl::Button& button(gl::World& world, const char* name, gl::GameObject& parent, gl::Vec2 at,
                   std::string_view caption) {
  gl::GameObject& o = element(world, name, parent, at, {380, 96});
  gl::Image& face = o.addComponent<gl::Image>(gl::Color::white());
  face.cornerRadius = 14.0f;
  gl::Button& b = o.addComponent<gl::Button>();
  b.colors.normal = kButtonFace;
  b.colors.highlighted = gl::Color::hex(0x3A404A);
  b.colors.pressed = gl::Color::hex(0xB4551A);
  b.colors.selected = gl::palette::kAccent;
  b.colors.disabled = gl::Color::hex(0x2A2E36, 0.45f);
  gl::GameObject& text = gl::createUiObject(world, "Text", &o);
  text.getComponent<gl::UiRect>()->stretch();
  gl::Text& t = text.addComponent<gl::Text>(caption, 40.0f, true);
  t.alignment = gl::TextAlign::MiddleCenter;
  t.wrap = false;
  return b;
}

struct Window {
  gl::GameObject* root;
  gl::GameObject* panel;
};

// A full-screen modal layer dimming the arena, with a panel in the middle. It starts hidden.
Window modalWindow(gl::World& world, const char* name, gl::Vec2 panelSize) {
  gl::GameObject& root = world.createObject(name);
  root.addComponent<gl::Canvas>().sortingOrder = kScreenSortingOrder;
  root.addComponent<gl::ModalOverlay>();
  gl::GameObject& dim = gl::createUiObject(world, "Dim", &root);
  dim.getComponent<gl::UiRect>()->stretch();
  dim.addComponent<gl::Image>(kDim);
  // An orange rim: the panel on a slightly larger accent plate.
  element(world, "Rim", root, {}, panelSize + gl::Vec2{8, 8})
      .addComponent<gl::Image>(gl::palette::kAccent)
      .cornerRadius = 28.0f;
  gl::GameObject& panel = element(world, "Panel", root, {}, panelSize);
  panel.addComponent<gl::Image>(gl::Color::hex(0x15171C)).cornerRadius = 24.0f;
  return {&root, &panel};
}

void selectFirst(gl::GameObject& root, gl::Button& control) {
  root.getComponent<gl::ModalOverlay>()->firstSelected = control;
}

// On the HUD, not modal: brings the store window up when it is not showing (while it is, the
// window covers it and takes the input). It sits under the wave's multipliers, where the
// enemies-left bar stood during the wave.
gl::GameObject& storeControl(gl::World& world, WaveManager& director) {
  gl::GameObject& root = world.createObject("HideShopButton");
  root.addComponent<gl::Canvas>().sortingOrder = kStoreControlSortingOrder;
  gl::GameObject& holder = gl::createUiObject(world, "Anchor", &root);
  holder.getComponent<gl::UiRect>()->anchorAt({0.5f, 1.0f}, {0, -230}, {380, 96});
  gl::Button& toggle = button(world, kStoreButton, holder, {}, "STORE");
  toggle.navigable = false;  // the arrow keys and "Submit" stay with gameplay
  toggle.onClick.addListener([director = gl::Ref<WaveManager>(director)] {
    if (const WaveManager* wm = director.get())
      if (gl::GameObject* store = wm->WeaponStoreGO.get()) store->setActive(!store->activeSelf());
  });
  root.setActive(false);
  return root;
}

// Continue closes the screen and lets the director start what comes next. A caption with no
// text of its own shows the stage just finished.
gl::GameObject& completeScreen(gl::World& world, WaveManager& director, const char* name,
                               std::string_view title, std::string_view caption) {
  const Window w = modalWindow(world, name, {980, 520});
  label(world, "Title", *w.panel, {0, 150}, {900, 110}, title, 84, true, gl::palette::kAccent);
  gl::Text& line =
      label(world, "Caption", *w.panel, {0, 40}, {900, 70}, caption, 44, true, gl::Color::white());
  if (caption.empty()) line.gameObject().addComponent<StageCaption>();
  gl::Button& next = button(world, kContinueButton, *w.panel, {0, -150}, "CONTINUE");
  next.onClick.addListener(
      [director = gl::Ref<WaveManager>(director), screen = gl::Ref<gl::GameObject>(*w.root)] {
        if (gl::GameObject* s = screen.get()) s->setActive(false);
        if (WaveManager* wm = director.get()) wm->BeginNextWave();
      });
  selectFirst(*w.root, next);
  w.root->setActive(false);
  return *w.root;
}

}  // namespace

void buildWaveScreens(gl::World& world, WaveManager& director, const GameAssets& assets) {
  director.WeaponStoreGO = buildStoreWindow(world, director, assets);
  director.HideShopButton = storeControl(world, director);
  director.StageCompleteGO =
      completeScreen(world, director, "StageCompleteGO", "STAGE COMPLETE", "");
  director.StageCompleteGO2 =
      completeScreen(world, director, "StageCompleteGO2", "GAME COMPLETE", "ALL 50 WAVES CLEARED");
}

}  // namespace gravelock::arena
