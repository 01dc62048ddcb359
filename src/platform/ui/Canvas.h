// Canvas: the root of a UI tree — on the screen, scaled from the 1920 × 1080 reference, or in
// the world, placed by its transform — with the order canvases draw in.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"

namespace gl {

enum class CanvasMode : uint8_t { ScreenSpace, WorldSpace };

class Canvas final : public Component {
  GL_COMPONENT(Canvas)

  static constexpr Vec2 kReferenceSize{1920.0f, 1080.0f};

  CanvasMode mode = CanvasMode::ScreenSpace;
  // Higher draws later (on top) and takes the pointer first; at equal orders world-space
  // canvases draw before screen-space ones.
  int sortingOrder = 0;
  Vec2 referenceSize = kReferenceSize;
  // How the scale follows the screen: 0 by its width, 1 by its height, between them a blend.
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit for a screen-space canvas on a screen of that size.
  float scaleFor(float screenWidth, float screenHeight) const;

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace gl
