// The sprite rasteriser: signed-distance shapes drawn at twice the size, then halved and outlined.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "content/art/DetMath.h"
#include "content/art/Palette.h"
#include "platform/render/Color.h"

namespace gravelock::art {

// 40 world units across 1920 screen pixels.
constexpr float kPixelsPerUnit = 48.0f;

struct Bounds {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

// A filled region described by its signed distance (negative inside), in design pixels: the
// final sprite's pixels at scale 1, y up. A shape is a primitive, optionally cut by up to two
// more (subtracted or intersected), optionally hollowed into a ring.
class Shape {
 public:
  static Shape circle(Vec2 centre, float radius);
  static Shape ellipse(Vec2 centre, float rx, float ry, float degrees = 0.0f);
  // A rectangle with rounded corners; `half` is half its size.
  static Shape box(Vec2 centre, Vec2 half, float cornerRadius = 0.0f, float degrees = 0.0f);
  static Shape capsule(Vec2 a, Vec2 b, float radius);
  // A capsule whose radius runs from ra at a to rb at b.
  static Shape taper(Vec2 a, Vec2 b, float ra, float rb);
  static Shape polygon(std::initializer_list<Vec2> points, float rounding = 0.0f);
  static Shape polygon(const Vec2* points, int count, float rounding = 0.0f);

  Shape& minus(const Shape& cut);
  Shape& within(const Shape& clip);
  Shape& ring(float halfWidth);

  // Signed distance at p; the outward unit normal too when `normal` is given.
  float distance(Vec2 p, Vec2* normal) const;
  Bounds bounds() const;
  // True when the distance is an estimate rather than exact (ellipses).
  bool estimated() const;

  static constexpr int kMaxPoints = 40;

 private:
  friend class Canvas;
  enum class Kind : uint8_t { Circle, Ellipse, Box, Capsule, Polygon };
  enum class Op : uint8_t { Base, Minus, Within };
  struct Prim {
    Kind kind = Kind::Circle;
    Op op = Op::Base;
    Vec2 a, b, half;
    float r0 = 0.0f, r1 = 0.0f;
    SinCos turn;
    uint8_t first = 0, count = 0;
  };
  float primDistance(const Prim& prim, Vec2 p, Vec2* normal) const;
  Bounds primBounds(const Prim& prim) const;
  void addPrim(const Shape& from, Op op);

  Prim prims_[3];
  int primCount_ = 0;
  Vec2 points_[kMaxPoints];
  int pointCount_ = 0;
  float ring_ = 0.0f;
};

// How a shape is painted. Line and rim widths are in final pixels (see Canvas), soft widths in
// design pixels.
struct Paint {
  Color fill;
  // The inner line along the shape's edge, in the darkest shade of the fill unless set.
  float line = 1.0f;
  Color lineColor{};
  bool customLine = false;
  // Strength of the top-left light: a lighter rim upper-left, a darker one lower-right.
  float rim = 1.0f;
  // When above zero the edge fades over this width instead (shadows, glows, halos).
  float soft = 0.0f;
  // Paints only over what is already there, keeping its outline (prints, stripes, stubble).
  bool atop = false;
  // Counts as part of the silhouette that the outline pass draws around.
  bool silhouette = true;

  static Paint solid(Color c) { return {c}; }
  static Paint flat(Color c) {
    Paint p{c};
    p.line = 0.0f;
    p.rim = 0.0f;
    return p;
  }
  static Paint glow(Color c, float softness) {
    Paint p = flat(c);
    p.soft = softness;
    p.silhouette = false;
    return p;
  }
  static Paint detail(Color c) {
    Paint p = flat(c);
    p.atop = true;
    return p;
  }
  Paint& withLine(float width) {
    line = width;
    return *this;
  }
  Paint& withLineColor(Color c) {
    lineColor = c;
    customLine = true;
    return *this;
  }
  Paint& withRim(float strength) {
    rim = strength;
    return *this;
  }
  Paint& onTop() {
    atop = true;
    return *this;
  }
  Paint& outsideSilhouette() {
    silhouette = false;
    return *this;
  }
};

// A finished sprite image: straight-alpha pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<gl::Rgba> pixels;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left, as gl::Sprite has it
  float pixelsPerUnit = kPixelsPerUnit;

  gl::Rgba at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Multiplies every pixel's alpha, for things that are see-through as a whole.
void fade(Image& image, float alpha);

// Lays `top` over `bottom` (the same size), with top's silhouette cast as a shadow between them
// (dx, dy) pixels right and down.
void layOver(Image& bottom, const Image& top, int dx, int dy, Color shadow);

// Colour of a textured fill at a design point (straight alpha).
using ColourAt = std::function<Color(Vec2)>;

class Canvas {
 public:
  // width and height in final pixels; origin is where design (0, 0) lies, in final pixels from
  // the top-left; scale is final pixels per design pixel (brutes and bosses draw larger).
  // Line and rim widths are in final pixels times `stroke`, so a boss drawn at twice the size
  // keeps the same one-pixel lines as everyone else on screen.
  Canvas(int width, int height, Vec2 origin, float scale = 1.0f, float stroke = 1.0f);
  Canvas(const Canvas& other);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(const Canvas&) = delete;
  Canvas& operator=(Canvas&&) = delete;
  ~Canvas();

  // Frees the working buffers this thread keeps for its next canvases.
  static void releaseSpareBuffers();

  void draw(const Shape& shape, const Paint& paint);
  // As draw, with the fill colour taken from `colour` at every pixel.
  void draw(const Shape& shape, const Paint& paint, const ColourAt& colour);

  // Halves to the final size and draws an outline `outline` pixels wide outside the silhouette,
  // in the darkest shade of the nearest object's own colour.
  Image finish(int outline) const;

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }

 private:
  struct Cell {
    float r = 0, g = 0, b = 0, a = 0;     // premultiplied colour
    float lr = 0, lg = 0, lb = 0, c = 0;  // outline colour weighted by silhouette coverage
  };
  void paint(const Shape& shape, const Paint& paint, const ColourAt* colour);
  // Buffers come from, and go back to, a per-thread pool, all zero between uses: a fresh
  // allocation would pay for the zeroing and the page faults every time.
  static std::vector<std::vector<Cell>>& spares();
  void takeBuffer();

  int width_, height_;
  Vec2 origin_;
  float scale_;
  float stroke_;
  std::vector<Cell> cells_;  // (2 width) x (2 height), rows of 2 width
  // The working pixels painted so far; only they need halving and clearing.
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace gravelock::art
