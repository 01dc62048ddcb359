// UiPainter: the drawing primitives the UI components use on one render target — filled and
// outlined rectangles and circles, textures, and cached text with its outline or shadow.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/UiRect.h"

namespace gl {

class UiPainter {
 public:
  // Kept from frame to frame, so its scratch lists stop allocating once warm.
  UiPainter();
  void begin(SDL_Renderer* renderer, TextCache& text, uint64_t frame);

  SDL_Renderer* renderer() const { return renderer_; }

  void fillRect(const ScreenRect& r, Color color);
  void fillRoundedRect(const ScreenRect& r, float radius, Color color);
  void strokeRoundedRect(const ScreenRect& r, float radius, float thickness, Color color);
  void fillCircle(Vec2 center, float radius, Color color);
  void strokeCircle(Vec2 center, float radius, float thickness, Color color);
  // src in texture pixels, or the whole texture when null.
  void drawTexture(SDL_Texture* texture, const SDL_Rect* src, const ScreenRect& dst, Color color);

  // Text inside a rectangle, placed by the style's alignment; the style's size is in pixels.
  // owner and part name the cached image (see TextCache).
  void drawText(ObjectId owner, int part, std::string_view text, const ScreenRect& rect,
                const TextStyle& style, float alpha = 1.0f);
  // The size the text takes, in pixels (rendering it into the cache if needed).
  Vec2 measureText(ObjectId owner, int part, std::string_view text, const TextStyle& style,
                   float wrapWidth);

 private:
  // A rounded rectangle's edge (a circle when the radius is half the size), clockwise, and the
  // matching points `inset` inside it, one for one.
  void perimeter(const ScreenRect& r, float radius, float inset, std::vector<Vec2>& outer,
                 std::vector<Vec2>& inner) const;
  void fillConvex(const std::vector<Vec2>& points, Vec2 center, Color color);
  void strokeLoop(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);

  SDL_Renderer* renderer_ = nullptr;
  TextCache* text_ = nullptr;
  uint64_t frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> outer_;
  std::vector<Vec2> inner_;
};

}  // namespace gl
