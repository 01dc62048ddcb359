// Text: a string in DejaVu Sans or Sans Bold, sized in canvas units, aligned and wrapped in
// its rectangle, with a dark outline or shadow.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRenderer.h"

namespace gl {

class Text final : public Graphic {
  GL_COMPONENT(Text)

  Text() { raycast = false; }
  explicit Text(std::string_view text, float size = 32.0f, bool isBold = false) : Text() {
    text_.assign(text);
    fontSize = size;
    bold = isBold;
  }

  float fontSize = 32.0f;
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;
  TextEffect effect = TextEffect::Outline;
  Color effectColor = palette::kTextOutline;

  const std::string& text() const { return text_; }
  // Reuses the string's storage, so a counter updated every frame allocates nothing.
  void setText(std::string_view text) { text_.assign(text); }

  // The style to draw with at a given pixel scale.
  TextStyle style(float pixelScale) const;
  void drawUi(UiPainter& painter, const UiNode& node) override;

 private:
  std::string text_;
};

}  // namespace gl
