/*
 * Draws the component's string through the painter's text cache, building the style afresh each
 * time so changed fields show at the next draw.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiPainter.h"

namespace gl {

TextStyle Text::style(float pixelScale) const {
  TextStyle s;
  s.size = fontSize * pixelScale;
  s.bold = bold;
  s.color = multiply(color, tint());
  s.align = alignment;
  s.wrap = wrap;
  s.effect = effect;
  s.effectColor = effectColor;
  return s;
}

void Text::drawUi(UiPainter& painter, const UiNode& node) {
  // The frame's vertical scale turns canvas units into pixels.
  painter.drawText(objectId(), 0, text_, node.screen, style(node.frame.scale.y), node.alpha);
}

}  // namespace gl
