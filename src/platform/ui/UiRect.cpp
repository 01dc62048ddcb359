/*
 * Turns anchors, pivot, size and offset into rectangles, and rectangles into screen pixels.
 * Placement depends on its arguments alone, so a layout pass can feed each result in as the parent
 * of the next level. The anchored position isn't stored here but lives in the transform, so the
 * setters write the public fields first and then move the transform.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/World.h"

namespace gl {

ScreenRect UiFrame::toScreen(const LocalRect& r) const {
  Vec2 a = toScreen(Vec2{r.x, r.y});
  Vec2 b = toScreen(Vec2{r.x + r.w, r.y + r.h});
  // The y flip makes the bottom-left corner the larger y on screen, and a negative scale swaps
  // corners too, so min and fabs restore a top-left origin and a non-negative size.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UiPlacement placeInParent(const LocalRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 sizeDelta, Vec2 anchoredPosition) {
  const float x0 = parent.x + anchorMin.x * parent.w, x1 = parent.x + anchorMax.x * parent.w;
  const float y0 = parent.y + anchorMin.y * parent.h, y1 = parent.y + anchorMax.y * parent.h;
  const Vec2 size{x1 - x0 + sizeDelta.x, y1 - y0 + sizeDelta.y};
  const Vec2 reference{x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y};
  UiPlacement p;
  p.pivotPosition = reference + anchoredPosition;
  p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return p;
}

void UiRect::anchorAt(Vec2 point, Vec2 offset, Vec2 size) {
  anchorMin = anchorMax = pivot = point;
  sizeDelta = size;
  setAnchoredPosition(offset);
}

void UiRect::stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // In a parent spanning -50 to 50, insets of 10 left and 30 right give a sizeDelta of -40 and an
  // offset of -10: width 60, from -40 to 20.
  sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
  setAnchoredPosition({(insetMin.x - insetMax.x) * 0.5f, (insetMin.y - insetMax.y) * 0.5f});
}

Vec2 UiRect::anchoredPosition() const {
  return transform().localPosition();
}

void UiRect::setAnchoredPosition(Vec2 p) {
  transform().setLocalPosition(p);
}

GameObject& createUiObject(World& world, std::string name, GameObject* parent) {
  GameObject& o = world.createObject(std::move(name));
  if (parent) o.transform().setParent(&parent->transform(), false);
  o.addComponent<UiRect>();
  return o;
}

}  // namespace gl
