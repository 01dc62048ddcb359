/*
 * Builds the loading scene: a camera with a dark backdrop, a canvas with a title, progress bar and
 * hint, and an object whose levelload component is handed the bar. The builder only connects the
 * two and sets no progress itself, so the bar has to be created before the loader.
 */
#include "content/loading/LoadingScreen.h"

#include "frontend/levelload.h"
#include "platform/render/Camera.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace gravelock::loading {
namespace {

constexpr gl::Color kBackdrop = gl::Color::hex(0x0B0C0F);
constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);
// The bar counts in thousandths, so its fill moves smoothly.
constexpr int kBarSteps = 1000;

// The offset is from the parent's middle with y upwards, so the title at 60 stands above the bar
// at -40, and the hint at -100 below it.
gl::GameObject& centred(gl::World& world, const char* name, gl::GameObject& parent, gl::Vec2 at,
                        gl::Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->anchorAt({0.5f, 0.5f}, at, size);
  return o;
}

}  // namespace

void buildLoadingScreen(gl::World& world) {
  gl::GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.addComponent<gl::Camera>().setBackgroundColor(kBackdrop);

  gl::GameObject& root = world.createObject("LoadingCanvas");
  root.addComponent<gl::Canvas>();
  gl::Text& title = centred(world, "Title", root, {0, 60}, {900, 110})
                        .addComponent<gl::Text>("LOADING", 80, true);
  title.alignment = gl::TextAlign::MiddleCenter;
  title.color = gl::palette::kAccent;

  gl::ProgressBar& bar =
      centred(world, "Progress", root, {0, -40}, {720, 26}).addComponent<gl::ProgressBar>();
  // One step of 1000 on a bar 720 wide is 0.72 units, too small to show as a jump.
  bar.maxValue = kBarSteps;
  bar.fillColor = gl::palette::kAccent;
  bar.cornerRadius = 8.0f;

  gl::Text& hint = centred(world, "Hint", root, {0, -100}, {900, 40})
                       .addComponent<gl::Text>("Lockdown lifting...", 26, false);
  hint.alignment = gl::TextAlign::MiddleCenter;
  hint.color = kCaption;

  gl::GameObject& loader = world.createObject("LevelLoad");
  loader.addComponent<levelload>().progressBar = bar;
}

void registerLoadingScreen(gl::World& world) {
  // Uses levelload's own constant, so the registered name cannot drift from the one that class
  // declares.
  world.scenes().registerScene(levelload::kSceneName, buildLoadingScreen);
}

}  // namespace gravelock::loading
