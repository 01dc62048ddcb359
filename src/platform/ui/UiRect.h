// UiRect: where a UI element sits inside its parent — anchors, pivot and size — and where the
// last layout put it on screen.
#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"

namespace gl {

class GameObject;
class World;

// A rectangle in render-target pixels: origin top-left, +y down, as SDL draws.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const ScreenRect&) const = default;
};

// A rectangle in an element's own space: canvas units, +y up like the world, relative to the
// element's pivot.
struct LocalRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

// How an element's space maps to the screen: screen = origin + (x·scale.x, −y·scale.y).
struct UiFrame {
  Vec2 origin;
  Vec2 scale{1.0f, 1.0f};

  Vec2 toScreen(Vec2 local) const {
    return {origin.x + local.x * scale.x, origin.y - local.y * scale.y};
  }
  Vec2 toLocal(Vec2 screen) const {
    return {(screen.x - origin.x) / scale.x, (origin.y - screen.y) / scale.y};
  }
  ScreenRect toScreen(const LocalRect& r) const;
};

// The placement of a child inside its parent's rectangle: its own rectangle and the position of
// its pivot in the parent's space. Anchors are fractions of the parent's rectangle ((0, 0) its
// bottom-left, (1, 1) its top-right); the anchored position offsets the pivot from the point
// the anchors and pivot pick out; sizeDelta adds to the span between the anchors.
struct UiPlacement {
  LocalRect rect;
  Vec2 pivotPosition;
};
UiPlacement placeInParent(const LocalRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 sizeDelta, Vec2 anchoredPosition);

// A UI element's anchored position is its transform's local position and its scale the
// transform's local scale (about the pivot), so moving, parenting and copying UI works as for
// any object. Rotation is not applied to UI.
class UiRect final : public Component {
  GL_COMPONENT(UiRect)

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};

  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors, pivot and position at one point of the parent, e.g. {1, 1} for the top-right.
  void anchorAt(Vec2 point, Vec2 offset, Vec2 size);
  // Fills the parent, inset by the given margins (left, bottom) and (right, top).
  void stretch(Vec2 insetMin = {}, Vec2 insetMax = {});
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // As of the last layout (the UI lays out once before handling input and again to draw).
  const ScreenRect& screenRect() const { return screenRect_; }
  const LocalRect& rect() const { return rect_; }
  const UiFrame& frame() const { return frame_; }
  // Screen pixels per canvas unit here (the canvas's scale times every scale above).
  float pixelScale() const { return frame_.scale.y; }

 private:
  friend class UiSystem;
  ScreenRect screenRect_;
  LocalRect rect_;
  UiFrame frame_;
};

// A new active object with a UiRect, under parent when given.
GameObject& createUiObject(World& world, std::string name, GameObject* parent);

}  // namespace gl
