// Bold stroke-drawn capitals for banners, the same on every machine without a font file.
#pragma once

#include <string_view>

#include "content/art/Canvas.h"

namespace gravelock::art {

// Width of a line of text in design pixels for letters `height` tall.
float lettersWidth(std::string_view text, float height);

// Draws A-Z, '!' and spaces with the baseline's left end at `at`; strokes are `weight` thick.
// `colour` paints the letters (for a gradient), and the whole line is one silhouette.
void drawLetters(Canvas& canvas, std::string_view text, Vec2 at, float height, float weight,
                 const Paint& paint, const ColourAt* colour = nullptr);

}  // namespace gravelock::art
