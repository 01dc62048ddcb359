// A world with input and UI services on a 1920 × 1080 screen, and helpers that build controls
// and drive the pointer, keys and fingers through the input's event path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace gltest {

constexpr float kFrame = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    input.attach(world, nullptr);
    ui.attach(world);
    canvasObject = &world.createObject("Canvas");
    canvas = &canvasObject->addComponent<gl::Canvas>();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }

  // An element of the given size whose centre sits at a point of the 1920 × 1080 screen, or,
  // under a parent, at an offset (y up) from the parent's centre.
  gl::GameObject& element(const std::string& name, gl::Vec2 center, gl::Vec2 size,
                          gl::GameObject* parent = nullptr) {
    gl::GameObject& o = gl::createUiObject(world, name, parent ? parent : canvasObject);
    auto* r = o.getComponent<gl::UiRect>();
    r->sizeDelta = size;
    if (parent) {
      r->setAnchoredPosition(center);
    } else {
      // Anchored at the canvas's top-left, so positions read like screen pixels.
      r->anchorMin = r->anchorMax = {0, 1};
      r->setAnchoredPosition({center.x, -center.y});
    }
    return o;
  }

  gl::Button& button(const std::string& name, gl::Vec2 center, gl::Vec2 size = {200, 80}) {
    gl::GameObject& o = element(name, center, size);
    o.addComponent<gl::Image>();
    return o.addComponent<gl::Button>();
  }

  void send(const SDL_Event& e) { input.handleEvent(e); }

  void key(SDL_Scancode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    send(e);
  }
  // Down in one frame, up in the next.
  void tapKey(SDL_Scancode k) {
    key(k, true);
    frame();
    key(k, false);
    frame();
  }

  void mouse(gl::Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    send(e);
  }
  void mouseMove(gl::Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    send(e);
  }
  void click(gl::Vec2 at) {
    mouse(at, true);
    frame();
    mouse(at, false);
    frame();
  }

  void finger(int64_t id, gl::Vec2 at, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / 1920.0f;
    e.tfinger.y = at.y / 1080.0f;
    send(e);
  }

  gl::World world;
  gl::Input input;
  gl::UiSystem ui;
  gl::GameObject* canvasObject = nullptr;
  gl::Canvas* canvas = nullptr;
};

}  // namespace gltest
