// Camera: the scene's orthographic view, and the mapping between world and screen points.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/runtime/Component.h"

namespace gl {

class World;

class Camera final : public Component {
  GL_COMPONENT(Camera)

  Camera() = default;
  Camera(const Camera& other)
      : Component(other),
        orthographicSize_(other.orthographicSize_),
        backgroundColor_(other.backgroundColor_),
        pixelWidth_(other.pixelWidth_),
        pixelHeight_(other.pixelHeight_) {}
  ~Camera() override;

  // Half the visible height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) { backgroundColor_ = color; }

  // The size of what it draws onto, in pixels; the render service keeps it current.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void setPixelSize(int width, int height);
  float aspect() const {
    return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_)
                            : 1.0f;
  }
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  // Screen points have their origin at the top-left, y down; world points y up.
  Vec2 worldToScreenPoint(Vec2 world) const;
  Vec2 screenToWorldPoint(Vec2 screen) const;

  // The camera a world draws through: the first enabled one tagged "MainCamera", else the first
  // enabled one; nullptr when it has none.
  static Camera* main(const World& world);
  static void camerasOf(const World& world, std::vector<Camera*>& out);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_ = Color::hex(0x15171C);
  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
  bool registered_ = false;
};

}  // namespace gl
