/*
 * Draws the UI's shapes and text with SDL's renderer. Rounded shapes and circles share one path:
 * perimeter lists edge points, then fillConvex or strokeLoop turns them into triangles. Text comes
 * from the cache as a white texture, drawn tinted, with its outline or shadow underneath. The
 * point and triangle lists are members overwritten by each shape, so one shape must be finished
 * before the next begins. Call begin before drawing, as it supplies the renderer and cache.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace gl {
namespace {

SDL_Color sdlColor(Color c) {
  return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

// For a full circle; each corner takes a quarter, 12.
constexpr int kCircleSegments = 48;

}  // namespace

UiPainter::UiPainter() {
  // Four separate corners give at most 4 * 13 = 52 points, so a stroke needs 104 vertices and 312
  // indices and fits without growing the lists.
  vertices_.reserve(256);
  indices_.reserve(768);
  outer_.reserve(kCircleSegments + 8);
  inner_.reserve(kCircleSegments + 8);
}

// Both are kept by address and must outlive the drawing. The frame number stamps each cached text
// used, which keeps it from being swept.
void UiPainter::begin(SDL_Renderer* renderer, TextCache& text, uint64_t frame) {
  renderer_ = renderer;
  text_ = &text;
  frame_ = frame;
}

void UiPainter::fillRect(const ScreenRect& r, Color color) {
  if (color.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void UiPainter::perimeter(const ScreenRect& r, float radius, float inset, std::vector<Vec2>& outer,
                          std::vector<Vec2>& inner) const {
  outer.clear();
  inner.clear();
  // Half the shorter side is the largest radius at which opposite corners don't overlap.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // Below half a pixel a corner is one point.
  const int perCorner = radius < 0.5f ? 0 : kCircleSegments / 4;
  // The inner edge keeps the outer's corner centres where it can, so the band has an even width.
  const float innerCorner = std::max(radius, inset);
  // With radius 10 and inset 4, both arcs share a centre and the inner radius is 6. With radius 3
  // and inset 5, the inner corner is a sharp point 5 pixels in from both sides.
  const float innerRadius = std::max(radius - inset, 0.0f);
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  // Clockwise on screen, starting at the top-left corner's left end.
  for (int corner = 0; corner < 4; ++corner) {
    const Vec2 o = corners[corner] + inward[corner] * radius;
    const Vec2 in = corners[corner] + inward[corner] * innerCorner;
    // Angle pi points left. As y grows downwards, increasing angles run clockwise, so the first
    // corner goes from left to top and each later one starts a quarter turn on.
    const float start = kPi + static_cast<float>(corner) * kPi * 0.5f;
    for (int i = 0; i <= perCorner; ++i) {
      const float a =
          perCorner ? start + static_cast<float>(i) / static_cast<float>(perCorner) * kPi * 0.5f
                    : start + kPi * 0.25f;
      const Vec2 d{std::cos(a), std::sin(a)};
      const Vec2 po = o + d * (perCorner ? radius : 0.0f);
      const Vec2 pi = in + d * (perCorner ? innerRadius : 0.0f);
      // Where corners meet (a circle, a pill) their ends coincide; a repeated point would make a
      // degenerate triangle that the software renderer draws as a seam.
      if (!outer.empty() && (po - outer.back()).lengthSquared() <= 1e-4f &&
          (pi - inner.back()).lengthSquared() <= 1e-4f)
        continue;
      outer.push_back(po);
      inner.push_back(pi);
    }
  }
  // The last point can also meet the first. For a circle, 52 points lose three repeats between
  // corners and one here, leaving 48.
  if (outer.size() > 1 && (outer.front() - outer.back()).lengthSquared() <= 1e-4f &&
      (inner.front() - inner.back()).lengthSquared() <= 1e-4f) {
    outer.pop_back();
    inner.pop_back();
  }
}

// Builds a fan of triangles from the centre, which must see the whole edge, as it does in a convex
// shape.
void UiPainter::fillConvex(const std::vector<Vec2>& points, Vec2 center, Color color) {
  if (color.a <= 0.0f || points.size() < 3) return;
  SDL_Color c = sdlColor(color);
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({{center.x, center.y}, c, {0, 0}});
  for (Vec2 p : points)
    vertices_.push_back({{p.x, p.y}, c, {0, 0}});
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    indices_.push_back(0);
    indices_.push_back(1 + i);
    // The remainder closes the fan: with four points the last triangle is 0, 4, 1.
    indices_.push_back(1 + (i + 1) % n);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

// Joins the two loops into a band. Points are paired by index, so both lists must have the same
// length and order.
void UiPainter::strokeLoop(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
                           Color color) {
  if (color.a <= 0.0f || outer.size() < 3 || outer.size() != inner.size()) return;
  SDL_Color c = sdlColor(color);
  vertices_.clear();
  indices_.clear();
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back(
        {{outer[static_cast<size_t>(i)].x, outer[static_cast<size_t>(i)].y}, c, {0, 0}});
    vertices_.push_back(
        {{inner[static_cast<size_t>(i)].x, inner[static_cast<size_t>(i)].y}, c, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    // Outer points have even indices and inner ones odd. Each step makes a four-sided piece from
    // two triangles; with 48 pairs the last piece joins 94 and 95 back to 0 and 1.
    const int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
    indices_.insert(indices_.end(), {o0, o1, i0, i0, o1, i1});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void UiPainter::fillRoundedRect(const ScreenRect& r, float radius, Color color) {
  if (radius < 0.5f) {
    fillRect(r, color);
    return;
  }
  // With no inset the inner points equal the outer ones, and only the outer list is drawn.
  perimeter(r, radius, 0.0f, outer_, inner_);
  fillConvex(outer_, r.center(), color);
}

void UiPainter::strokeRoundedRect(const ScreenRect& r, float radius, float thickness, Color color) {
  if (thickness <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  // The band's sides would meet in the middle: 6 thick on a 10-pixel side is simply a filled
  // shape.
  if (2 * thickness >= std::min(r.w, r.h)) {
    fillRoundedRect(r, radius, color);
    return;
  }
  perimeter(r, radius, thickness, outer_, inner_);
  strokeLoop(outer_, inner_, color);
}

void UiPainter::fillCircle(Vec2 center, float radius, Color color) {
  // A square whose corner radius is half its side is a circle.
  fillRoundedRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, color);
}

void UiPainter::strokeCircle(Vec2 center, float radius, float thickness, Color color) {
  strokeRoundedRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius,
                    thickness, color);
}

void UiPainter::drawTexture(SDL_Texture* texture, const SDL_Rect* src, const ScreenRect& dst,
                            Color color) {
  if (!texture || color.a <= 0.0f) return;
  SDL_Color c = sdlColor(color);
  // Colour and alpha stay set on the texture, and one text image is drawn in several colours, so
  // both are set on every draw.
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_FRect f{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, texture, src, &f);
}

void UiPainter::drawText(ObjectId owner, int part, std::string_view text, const ScreenRect& rect,
                         const TextStyle& style, float alpha) {
  if (text.empty() || alpha <= 0.0f) return;
  // Rounded to whole pixels, the unit fonts are cached by, and never below 1.
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  // Zero means no width limit, leaving only line breaks in the text.
  const int wrap = style.wrap && rect.w >= 1.0f ? static_cast<int>(rect.w) : 0;
  const TextImage img =
      text_->get(owner, part, text, px, style.bold, wrap, horizontalPart(style.align), frame_);
  if (!img.texture) return;
  const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  float x = rect.x, y = rect.y;
  // The cache aligned the lines within the image; this places the image itself. An 80-pixel image
  // in a 200-pixel rectangle moves 60 to centre or 120 to the right. One larger than the rectangle
  // overflows it.
  switch (horizontalPart(style.align)) {
    case 1:
      x += (rect.w - w) * 0.5f;
      break;
    case 2:
      x += rect.w - w;
      break;
    default:
      break;
  }
  switch (verticalPart(style.align)) {
    case 1:
      y += (rect.h - h) * 0.5f;
      break;
    case 2:
      y += rect.h - h;
      break;
    default:
      break;
  }
  // Whole pixels keep the letters sharp.
  x = std::round(x);
  y = std::round(y);
  // Includes the text's own alpha, so the effect fades with the letters.
  const Color effect = style.effectColor.withAlpha(style.effectColor.a * style.color.a * alpha);
  if (style.effect == TextEffect::Outline) {
    const float o = std::max(1.0f, std::round(static_cast<float>(px) / 16.0f));
    // Eight shifted copies surround the letters, which are drawn last to stay on top. The shift is
    // 2 pixels at size 32 and at least 1.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy)
          drawTexture(img.texture, nullptr,
                      {x + static_cast<float>(dx) * o, y + static_cast<float>(dy) * o, w, h},
                      effect);
  } else if (style.effect == TextEffect::Shadow) {
    const float o = std::max(1.0f, std::round(static_cast<float>(px) / 14.0f));
    drawTexture(img.texture, nullptr, {x + o, y + o, w, h}, effect);
  }
  drawTexture(img.texture, nullptr, {x, y, w, h}, style.color.withAlpha(style.color.a * alpha));
}

// Uses the same cache entry as drawText for this owner and part. Pass the same text, style and
// whole-pixel width to both, or each call renders the image again.
Vec2 UiPainter::measureText(ObjectId owner, int part, std::string_view text, const TextStyle& style,
                            float wrapWidth) {
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  const int wrap = style.wrap && wrapWidth >= 1.0f ? static_cast<int>(wrapWidth) : 0;
  const TextImage img =
      text_->get(owner, part, text, px, style.bold, wrap, horizontalPart(style.align), frame_);
  return {static_cast<float>(img.width), static_cast<float>(img.height)};
}

}  // namespace gl
