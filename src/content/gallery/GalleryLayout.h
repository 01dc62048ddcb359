// GalleryLayout: where the "Gallery" scene puts every sprite of the atlas — grouped in sections,
// packed in rows, each in a cell with its name underneath.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

namespace gravelock {

namespace art {
class SpriteAtlas;
}

namespace gallery {

// World units. A label is about this tall; cells leave this much around what they hold.
inline constexpr float kLabelSize = 0.22f;
inline constexpr float kPadding = 0.25f;
// Sprites larger than this are shown scaled down to it, and those no larger than the small size
// twice their size, so casings and bullets can be looked at too; their labels say so.
inline constexpr float kMaxSpriteSize = 3.0f;
inline constexpr float kSmallSpriteSize = 0.5f;

struct Box {
  gl::Vec2 min, max;
  gl::Vec2 centre() const { return (min + max) * 0.5f; }
  gl::Vec2 size() const { return max - min; }
  bool overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

struct GalleryCell {
  std::string name;
  std::string label;     // the name, and the scale when the sprite is shown smaller
  Box cell;              // the cell's backing
  Box picture;           // where the sprite is drawn, at its scale
  gl::Vec2 spriteAt;     // where the sprite's pivot goes
  float scale = 1.0f;    // of the sprite's own size
  gl::Vec2 labelCentre;  // of the label's line
};

struct GallerySection {
  std::string title;
  gl::Vec2 titleAt;  // left end of the title's line
};

struct GalleryLayout {
  std::vector<GallerySection> sections;
  std::vector<GalleryCell> cells;  // every sprite once, section by section
  Box bounds;
};

// The section a sprite name belongs to; "Other" for names no section claims.
std::string_view sectionOf(std::string_view spriteName);

// Sections flow down side-by-side columns, as in a newspaper. Tries column counts and row widths
// and keeps the layout that a screen of the given aspect shows largest.
GalleryLayout layoutGallery(const art::SpriteAtlas& atlas, float aspect = 16.0f / 9.0f);
// The layout with rows of a given width in the given number of columns.
GalleryLayout layoutGalleryAt(const art::SpriteAtlas& atlas, float rowWidth, int columns);

}  // namespace gallery
}  // namespace gravelock
