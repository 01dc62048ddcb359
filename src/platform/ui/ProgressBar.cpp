/*
 * Draws a background, a fill as wide as the current share of the range, and a border on top. The
 * stored value is clamped on reading, so drawing never sees one outside the range.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include "platform/ui/UiPainter.h"

namespace gl {

int ProgressBar::current() const {
  // A range set upside down reads as its minimum rather than failing.
  if (maxValue < minValue) return minValue;
  return std::clamp(current_, minValue, maxValue);
}

float ProgressBar::fill() const {
  // An empty range reads as not full and avoids dividing by zero.
  if (maxValue <= minValue) return 0.0f;
  // From 10 to 30, a current value of 15 gives 5 / 20, or 0.25.
  return static_cast<float>(current() - minValue) / static_cast<float>(maxValue - minValue);
}

void ProgressBar::drawUi(UiPainter& painter, const UiNode& node) {
  const float scale = node.frame.scale.y;
  const float radius = cornerRadius * scale;
  ScreenRect r = node.screen;
  painter.fillRoundedRect(r, radius, faded(backgroundColor, node.alpha));
  const float inset = border * scale;
  const ScreenRect inner{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  if (fill() > 0.0f && inner.w > 0.0f && inner.h > 0.0f)
    painter.fillRoundedRect({inner.x, inner.y, inner.w * fill(), inner.h},
                            std::max(0.0f, radius - inset), faded(fillColor, node.alpha));
  if (inset > 0.0f) painter.strokeRoundedRect(r, radius, inset, faded(borderColor, node.alpha));
}

}  // namespace gl
