/*
 * Maps points between world and screen for an orthographic view, and keeps one process-wide list
 * of enabled cameras. Enabling adds a camera and disabling removes it; main() and camerasOf()
 * filter the list by world. It holds bare pointers, so a camera must be disabled before it is
 * destroyed.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {
namespace {

// In the order they were enabled; there are one or two per world, so a plain list serves.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::~Camera() {
  assert(!registered_ && "a camera is freed while still registered");
}

void Camera::setPixelSize(int width, int height) {
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

// The view is twice orthographicSize_ tall: 720 pixels at size 5 give 720 / 10 = 72.
float Camera::pixelsPerUnit() const {
  return orthographicSize_ > 0.0f ? static_cast<float>(pixelHeight_) / (2.0f * orthographicSize_)
                                  : 0.0f;
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
  const Vec2 eye = transform().position();
  const float ppu = pixelsPerUnit();
  return {static_cast<float>(pixelWidth_) * 0.5f + (world.x - eye.x) * ppu,
          static_cast<float>(pixelHeight_) * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
  const Vec2 eye = transform().position();
  const float ppu = pixelsPerUnit();
  // At zero scale worldToScreenPoint() puts every point at the screen's centre, so there is no
  // inverse; this also avoids dividing by zero.
  if (ppu <= 0.0f) return eye;
  return {eye.x + (screen.x - static_cast<float>(pixelWidth_) * 0.5f) / ppu,
          eye.y - (screen.y - static_cast<float>(pixelHeight_) * 0.5f) / ppu};
}

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    if (&c->world() != &world || !c->alive()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Appends without clearing out, and unlike main() does not skip cameras that are no longer alive.
void Camera::camerasOf(const World& world, std::vector<Camera*>& out) {
  for (Camera* c : registry())
    if (&c->world() == &world) out.push_back(c);
}

void Camera::onEnabled() {
  if (registered_) return;
  registered_ = true;
  registry().push_back(this);
}

void Camera::onDisabled() {
  if (!registered_) return;
  registered_ = false;
  std::erase(registry(), this);
}

}  // namespace gl
