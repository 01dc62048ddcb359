/*
 * Rasterizes shapes given as signed distances into antialiased sprites with an optional outline. A
 * shape answers how far a point is from its edge, negative inside; painting samples that at twice
 * the final resolution and blends fill, rim and line into premultiplied cells. Finishing averages
 * each 2x2 block of cells, grows the outline from the recorded coverage and writes straight-alpha
 * pixels. Painting widens a dirty rectangle, and copying, finishing and recycling buffers rely on
 * the cells outside it being zero. Shapes use design units with y up, cells have y down.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace gravelock::art {
namespace {

// Light falls from the top-left.
const Vec2 kLight{-0.70710678f, 0.70710678f};
// Width of the light and dark rims inside a shape's line, in final pixels.
constexpr float kRimWidth = 2.5f;

// Turns a point back by the angle t, into the shape's own axes, so the distance formulas can treat
// the shape as upright. With a turn of 90 degrees (c = 0, s = 1) the point (0, 1) becomes (1, 0).
Vec2 unrotate(Vec2 v, SinCos t) {
  return {v.x * t.c + v.y * t.s, -v.x * t.s + v.y * t.c};
}

// The fallback covers vectors shorter than about 1e-6, such as a gradient at a shape's centre,
// where dividing by the length would give no usable direction.
Vec2 normalizedOr(Vec2 v, Vec2 fallback) {
  const float l2 = v.x * v.x + v.y * v.y;
  if (l2 < 1e-12f) return fallback;
  const float l = std::sqrt(l2);
  return {v.x / l, v.y / l};
}

// Zero counts as positive, so multiplying by the sign never wipes out a normal's component for a
// point exactly on an axis.
float signOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

Shape Shape::circle(Vec2 centre, float radius) {
  Shape s;
  s.prims_[0].kind = Kind::Circle;
  s.prims_[0].a = centre;
  s.prims_[0].r0 = radius;
  s.primCount_ = 1;
  return s;
}

// The half extents must not be zero: the distance divides by both.
Shape Shape::ellipse(Vec2 centre, float rx, float ry, float degrees) {
  Shape s;
  Prim& p = s.prims_[0];
  p.kind = Kind::Ellipse;
  p.a = centre;
  p.half = {rx, ry};
  p.turn = sinCosDegrees(degrees);
  s.primCount_ = 1;
  return s;
}

Shape Shape::box(Vec2 centre, Vec2 half, float cornerRadius, float degrees) {
  Shape s;
  Prim& p = s.prims_[0];
  p.kind = Kind::Box;
  p.a = centre;
  p.half = half;
  // A radius larger than the shorter half extent would turn the inner box inside out, so it is
  // capped: half {10, 4} with radius 6 gets 4.
  p.r0 = std::min(cornerRadius, std::min(half.x, half.y));
  p.turn = sinCosDegrees(degrees);
  s.primCount_ = 1;
  return s;
}

Shape Shape::capsule(Vec2 a, Vec2 b, float radius) {
  return taper(a, b, radius, radius);
}

// The radius runs linearly from ra at a to rb at b; with 4 and 2 it is 3 halfway along. Equal
// radii make a capsule.
Shape Shape::taper(Vec2 a, Vec2 b, float ra, float rb) {
  Shape s;
  Prim& p = s.prims_[0];
  p.kind = Kind::Capsule;
  p.a = a;
  p.b = b;
  p.r0 = ra;
  p.r1 = rb;
  s.primCount_ = 1;
  return s;
}

Shape Shape::polygon(std::initializer_list<Vec2> points, float rounding) {
  return polygon(points.begin(), static_cast<int>(points.size()), rounding);
}

// The points are copied into the shape, so the caller's array may go away afterwards. Rounding is
// subtracted from the distance, so it grows the polygon outward by that much on every side instead
// of cutting its corners.
Shape Shape::polygon(const Vec2* points, int count, float rounding) {
  assert(count >= 3 && count <= kMaxPoints);
  Shape s;
  Prim& p = s.prims_[0];
  p.kind = Kind::Polygon;
  p.r0 = rounding;
  p.first = 0;
  p.count = static_cast<uint8_t>(count);
  for (int i = 0; i < count; ++i)
    s.points_[i] = points[i];
  s.pointCount_ = count;
  s.primCount_ = 1;
  return s;
}

// Appends the first primitive of another shape, with the operation that joins it to what is
// already here. The other shape's own cuts, clips and ring are not taken along. A shape holds at
// most three primitives, and its polygons share one array of points.
void Shape::addPrim(const Shape& from, Op op) {
  assert(primCount_ < 3 && from.primCount_ >= 1);
  Prim p = from.prims_[0];
  p.op = op;
  if (p.kind == Kind::Polygon) {
    assert(pointCount_ + p.count <= kMaxPoints);
    for (int i = 0; i < p.count; ++i)
      points_[pointCount_ + i] = from.points_[p.first + i];
    // The copied points start at a new place in this shape's array, so the index has to be moved
    // with them; the count is advanced only after it is read here.
    p.first = static_cast<uint8_t>(pointCount_);
    pointCount_ += p.count;
  }
  prims_[primCount_++] = p;
}

Shape& Shape::minus(const Shape& cut) {
  addPrim(cut, Op::Minus);
  return *this;
}

Shape& Shape::within(const Shape& clip) {
  addPrim(clip, Op::Within);
  return *this;
}

// Keeps only a band around the edge, halfWidth to each side: a circle of radius 10 with ring(2)
// covers 8 to 12. It is applied after the cuts and clips, whichever order the calls were made in.
Shape& Shape::ring(float halfWidth) {
  ring_ = halfWidth;
  return *this;
}

// Signed distance to one primitive, negative inside. The normal, worked out only if asked for, is
// a unit vector pointing outward; where no direction exists, such as a circle's centre, it is a
// fixed one.
float Shape::primDistance(const Prim& prim, Vec2 p, Vec2* normal) const {
  switch (prim.kind) {
    case Kind::Circle: {
      const Vec2 v = p - prim.a;
      const float l = std::sqrt(v.x * v.x + v.y * v.y);
      if (normal) *normal = l > 1e-6f ? v * (1.0f / l) : Vec2{0.0f, 1.0f};
      return l - prim.r0;
    }
    case Kind::Ellipse: {
      const Vec2 q = unrotate(p - prim.a, prim.turn);
      // k0 is 1 on the edge and k1 tells how fast it changes, so the result estimates the distance
      // rather than measuring it. It is exact outside on the axes: half {10, 5} at (20, 0) gives
      // k0 = 2, k1 = 0.2 and 2 * 1 / 0.2 = 10.
      const float ux = q.x / prim.half.x, uy = q.y / prim.half.y;
      const float vx = ux / prim.half.x, vy = uy / prim.half.y;
      const float k0 = std::sqrt(ux * ux + uy * uy);
      const float k1 = std::sqrt(vx * vx + vy * vy);
      if (normal) *normal = rotated(normalizedOr({vx, vy}, {0.0f, 1.0f}), prim.turn);
      // At the centre k1 is zero and the division impossible; the nearest edge there is the
      // shorter half extent away.
      if (k1 < 1e-9f) return -std::min(prim.half.x, prim.half.y);
      return k0 * (k0 - 1.0f) / k1;
    }
    case Kind::Box: {
      const Vec2 q = unrotate(p - prim.a, prim.turn);
      // Measures from an inner box shrunk by the corner radius, in one quadrant thanks to the
      // absolute values. With half {10, 6} and radius 2, the point (13, 0) gives qx = 5, qy = -4,
      // and 5 - 2 = 3 is its distance.
      const float qx = std::fabs(q.x) - prim.half.x + prim.r0;
      const float qy = std::fabs(q.y) - prim.half.y + prim.r0;
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      const float outside = std::sqrt(ox * ox + oy * oy);
      const float inside = std::min(std::max(qx, qy), 0.0f);
      if (normal) {
        // Outside the inner box the normal points away from its nearest point, which rounds the
        // corners; inside, it takes the axis of the nearer side. The signs then bring it back to
        // the point's own quadrant.
        Vec2 n = std::max(qx, qy) > 0.0f ? normalizedOr({ox, oy}, {0.0f, 1.0f})
                                         : (qx > qy ? Vec2{1.0f, 0.0f} : Vec2{0.0f, 1.0f});
        n = {n.x * signOf(q.x), n.y * signOf(q.y)};
        *normal = rotated(n, prim.turn);
      }
      return outside + inside - prim.r0;
    }
    case Kind::Capsule: {
      const Vec2 ba = prim.b - prim.a, pa = p - prim.a;
      const float len2 = dot(ba, ba);
      // h is the place of the nearest point along the segment, 0 at a and 1 at b. If the ends
      // coincide it stays 0, and the shape is a circle of radius r0.
      const float h = len2 > 1e-9f ? clamp01(dot(pa, ba) / len2) : 0.0f;
      const Vec2 v = pa - ba * h;
      const float l = std::sqrt(v.x * v.x + v.y * v.y);
      if (normal) *normal = l > 1e-6f ? v * (1.0f / l) : Vec2{0.0f, 1.0f};
      return l - mix(prim.r0, prim.r1, h);
    }
    case Kind::Polygon: {
      const Vec2* v = points_ + prim.first;
      const int n = prim.count;
      Vec2 d0 = p - v[0];
      float best = dot(d0, d0);
      Vec2 bestVec = d0;
      float s = 1.0f;
      // One pass over the edges finds the nearest point on the outline and, by counting crossings,
      // the side. j trails i by one and starts at the last point, so the closing edge is included.
      for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        const float bb = dot(b, b);
        if (bb < best) {
          best = bb;
          bestVec = b;
        }
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge that a horizontal line from the point crosses flips the sign: an odd number of
        // crossings leaves it negative, which means inside. This works for points listed in either
        // direction.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
      }
      const float l = std::sqrt(best);
      // The vector from the edge to the point faces inward when the point is inside; multiplying
      // by the sign turns it outward.
      if (normal)
        *normal = l > 1e-6f ? Vec2{bestVec.x / l * s, bestVec.y / l * s} : Vec2{0.0f, 1.0f};
      return s * l - prim.r0;
    }
  }
  return 0.0f;
}

// Combines the primitives by taking the largest distance, which leaves only what lies inside all
// of them. A cut is negated first, so its outside counts as inside. The normal comes from
// whichever primitive decided the distance.
float Shape::distance(Vec2 p, Vec2* normal) const {
  float d = primDistance(prims_[0], p, normal);
  for (int i = 1; i < primCount_; ++i) {
    Vec2 n;
    float e = primDistance(prims_[i], p, normal ? &n : nullptr);
    if (prims_[i].op == Op::Minus) {
      e = -e;
      n = -n;
    }
    if (e > d) {
      d = e;
      if (normal) *normal = n;
    }
  }
  if (ring_ > 0.0f) {
    // In the inner half of a ring, outward means toward the shape's inside, so the normal turns
    // round before the sign of the distance is lost.
    if (normal && d < 0.0f) *normal = -*normal;
    d = std::fabs(d) - ring_;
  }
  return d;
}

// A box, in design units, that is sure to hold the primitive, though it may be larger: rounded
// corners are ignored and a taper uses its larger radius at both ends.
Bounds Shape::primBounds(const Prim& prim) const {
  switch (prim.kind) {
    case Kind::Circle:
      return {prim.a.x - prim.r0, prim.a.y - prim.r0, prim.a.x + prim.r0, prim.a.y + prim.r0};
    case Kind::Ellipse: {
      const float c = prim.turn.c, s = prim.turn.s;
      const float ex =
          std::sqrt(prim.half.x * c * prim.half.x * c + prim.half.y * s * prim.half.y * s);
      const float ey =
          std::sqrt(prim.half.x * s * prim.half.x * s + prim.half.y * c * prim.half.y * c);
      return {prim.a.x - ex, prim.a.y - ey, prim.a.x + ex, prim.a.y + ey};
    }
    case Kind::Box: {
      const float c = std::fabs(prim.turn.c), s = std::fabs(prim.turn.s);
      const float ex = prim.half.x * c + prim.half.y * s, ey = prim.half.x * s + prim.half.y * c;
      return {prim.a.x - ex, prim.a.y - ey, prim.a.x + ex, prim.a.y + ey};
    }
    case Kind::Capsule: {
      const float r = std::max(prim.r0, prim.r1);
      return {std::min(prim.a.x, prim.b.x) - r, std::min(prim.a.y, prim.b.y) - r,
              std::max(prim.a.x, prim.b.x) + r, std::max(prim.a.y, prim.b.y) + r};
    }
    case Kind::Polygon: {
      Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
      for (int i = 0; i < prim.count; ++i) {
        const Vec2 v = points_[prim.first + i];
        b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
      }
      return {b.x0 - prim.r0, b.y0 - prim.r0, b.x1 + prim.r0, b.y1 + prim.r0};
    }
  }
  return {};
}

// Looks at every primitive, since any of them can be the one that decides the combined distance.
bool Shape::estimated() const {
  for (int i = 0; i < primCount_; ++i)
    if (prims_[i].kind == Kind::Ellipse) return true;
  return false;
}

// A cut can only take away, so it is passed over; a clip narrows the box. If the two don't
// overlap, the result has its ends swapped, which painting treats as nothing to draw.
Bounds Shape::bounds() const {
  Bounds b = primBounds(prims_[0]);
  for (int i = 1; i < primCount_; ++i) {
    if (prims_[i].op != Op::Within) continue;
    const Bounds c = primBounds(prims_[i]);
    b = {std::max(b.x0, c.x0), std::max(b.y0, c.y0), std::min(b.x1, c.x1), std::min(b.y1, c.y1)};
  }
  return {b.x0 - ring_, b.y0 - ring_, b.x1 + ring_, b.y1 + ring_};
}

Canvas::Canvas(int width, int height, Vec2 origin, float scale, float stroke)
    : width_(width), height_(height), origin_(origin), scale_(scale), stroke_(stroke) {
  takeBuffer();
}

// Only the dirty rectangle is copied: the new buffer is already zero elsewhere, as the source is.
Canvas::Canvas(const Canvas& other)
    : width_(other.width_),
      height_(other.height_),
      origin_(other.origin_),
      scale_(other.scale_),
      stroke_(other.stroke_),
      dirtyX0_(other.dirtyX0_),
      dirtyY0_(other.dirtyY0_),
      dirtyX1_(other.dirtyX1_),
      dirtyY1_(other.dirtyY1_) {
  takeBuffer();
  const int w2 = 2 * width_;
  for (int y = dirtyY0_; y < dirtyY1_; ++y)
    std::copy(other.cells_.begin() + y * w2 + dirtyX0_, other.cells_.begin() + y * w2 + dirtyX1_,
              cells_.begin() + y * w2 + dirtyX0_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      origin_(other.origin_),
      scale_(other.scale_),
      stroke_(other.stroke_),
      cells_(std::move(other.cells_)),
      dirtyX0_(other.dirtyX0_),
      dirtyY0_(other.dirtyY0_),
      dirtyX1_(other.dirtyX1_),
      dirtyY1_(other.dirtyY1_) {
  // With no cells and an empty dirty rectangle, the source's destructor returns at once and can't
  // put a second buffer in the pool.
  other.cells_.clear();
  other.dirtyX1_ = other.dirtyX0_;
}

// Wipes what was painted, using this canvas's own row length, before the buffer goes to the pool.
// The next canvas relies on getting zeroed cells, and clearing the dirty part alone is cheaper
// than the whole. Beyond four spares the buffer is simply freed.
Canvas::~Canvas() {
  if (cells_.empty()) return;
  const int w2 = 2 * width_;
  for (int y = dirtyY0_; y < dirtyY1_; ++y)
    std::fill(cells_.begin() + y * w2 + dirtyX0_, cells_.begin() + y * w2 + dirtyX1_, Cell{});
  auto& pool = spares();
  if (pool.size() < 4) pool.push_back(std::move(cells_));
}

// One pool for each thread, so no locking is needed. A buffer joins the pool of the thread that
// destroys its canvas.
std::vector<std::vector<Canvas::Cell>>& Canvas::spares() {
  static thread_local std::vector<std::vector<Cell>> pool;
  return pool;
}

// Frees the spares of the calling thread only.
void Canvas::releaseSpareBuffers() {
  spares().clear();
  spares().shrink_to_fit();
}

void Canvas::takeBuffer() {
  auto& pool = spares();
  if (!pool.empty()) {
    cells_ = std::move(pool.back());
    pool.pop_back();
  }
  // Two cells per pixel along each axis make four. A larger spare is used as it is, because rows
  // are addressed by this canvas's width; one that is too small gives way to a fresh zeroed
  // buffer.
  const size_t need = static_cast<size_t>(4 * width_ * height_);
  if (cells_.size() < need) cells_ = std::vector<Cell>(need);
}

void Canvas::draw(const Shape& shape, const Paint& paint) {
  this->paint(shape, paint, nullptr);
}

// The callback is asked for the colour at each covered cell's centre, in design units. Since it
// may differ from cell to cell, this path can't fill long runs at once as the plain one does.
void Canvas::draw(const Shape& shape, const Paint& paint, const ColourAt& colour) {
  this->paint(shape, paint, &colour);
}

void Canvas::paint(const Shape& shape, const Paint& paint, const ColourAt* colour) {
  const Bounds b = shape.bounds();
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  const int w2 = 2 * width_, h2 = 2 * height_;
  // Converts to working cells with a cell to spare for the soft edge, then clips to the canvas.
  // With origin 32, scale 1 and a left edge of -10, it is 2 * 22 - 1 = 43. The y ends change
  // places because design y points up.
  const int x0 = std::max(0, static_cast<int>(std::floor(2.0f * (origin_.x + b.x0 * scale_))) - 1);
  const int x1 = std::min(w2, static_cast<int>(std::ceil(2.0f * (origin_.x + b.x1 * scale_))) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(2.0f * (origin_.y - b.y1 * scale_))) - 1);
  const int y1 = std::min(h2, static_cast<int>(std::ceil(2.0f * (origin_.y - b.y0 * scale_))) + 1);

  if (x0 >= x1 || y0 >= y1) return;
  // Widened before any cell is written, so copying, finishing and clearing will cover everything
  // this call touches.
  if (dirtyX0_ >= dirtyX1_) {
    dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
  }

  const float k = 2.0f * scale_;  // working pixels per design pixel
  // Line and rim widths follow the stroke factor and not the scale, so they stay equal on sprites
  // drawn at different scales. A soft edge has neither.
  const float lineK = paint.soft > 0.0f ? 0.0f : paint.line * 2.0f * stroke_;
  const float rimK = kRimWidth * 2.0f * stroke_;
  const float softK = paint.soft * k;
  const bool rim = paint.rim > 0.0f && paint.soft <= 0.0f;
  // A custom line colour affects only the line inside the shape; the outline grown in finish still
  // takes the darkest tone of the fill.
  const Color lineColor = paint.customLine ? paint.lineColor : darkest(paint.fill);
  const Color outline = darkest(paint.fill);

  // The distance to a shape never changes faster than the distance moved (for the ellipse,
  // whose distance is an estimate, we trust it only by half), so from a pixel well outside the
  // next ones can be skipped, and from one deep inside the next ones share its colour.
  const float trust = shape.estimated() ? 0.5f : 1.0f;
  // From this depth on, line, rim and edge softness have all ended, so the plain fill is the
  // colour.
  const float deep = lineK + (rim ? rimK : 0.0f) + std::max(softK, 0.5f) + 1.0f;
  const bool uniform = colour == nullptr;

  const Color fillLit = lit(paint.fill), fillShaded = shaded(paint.fill);
  // Divisions kept out of the per-pixel chain: each pixel waits on the one before it (the skip
  // depends on its distance), so its latency is the loop's speed.
  const float invScale = 1.0f / scale_;
  const float invRim = 1.0f / rimK;

  // Each kind of distance gets its own copy of the loop, so the common single shapes are
  // computed inline.
  auto rows = [&](auto dist) {
    for (int y = y0; y < y1; ++y) {
      const float py = (origin_.y - (static_cast<float>(y) + 0.5f) * 0.5f) * invScale;
      Cell* row = &cells_[static_cast<size_t>(y * w2)];
      for (int x = x0; x < x1; ++x) {
        const float px = ((static_cast<float>(x) + 0.5f) * 0.5f - origin_.x) * invScale;
        Vec2 n;
        const float d = dist({px, py}, rim ? &n : nullptr);
        const float inside = -d * k;
        // A hard edge fades over one cell and is half covered exactly on the line; a soft one
        // fades inward from the edge over the soft width.
        const float cover = softK > 0.0f ? smoothstep(0.0f, softK, inside) : clamp01(0.5f + inside);
        if (cover <= 0.0f) {
          // Jumps over cells that can't be reached yet. At 10 cells outside with full trust it
          // adds 9, and the loop's own step makes it 10; the cells passed over are all at least
          // half a cell outside, where coverage is zero.
          x += std::max(0, static_cast<int>((-inside) * trust - 0.5f));
          continue;
        }
        int run = 1;
        if (uniform && inside * trust > deep)
          run = std::min(x1 - x, static_cast<int>(inside * trust - deep) + 1);

        Color c = uniform ? paint.fill : (*colour)({px, py});
        if (rim) {
          const float band = 1.0f - clamp01((inside - lineK) * invRim);
          if (band > 0.0f) {
            // Positive where the edge faces the light, negative where it faces away; the strength
            // fades to nothing across the rim.
            const float l = dot(n, kLight) * band * paint.rim;
            const Color toward =
                l > 0.0f ? (uniform ? fillLit : lit(c)) : (uniform ? fillShaded : shaded(c));
            c = mixed(c, toward, l > 0.0f ? l : -l);
          }
        }
        if (lineK > 0.0f) c = mixed(c, lineColor, clamp01(lineK + 0.5f - inside));

        if (run > 1 && !paint.atop && paint.silhouette && c.a >= 1.0f && cover >= 1.0f) {
          // Deep inside an opaque shape nothing of the old pixel shows: store, don't blend.
          std::fill(row + x, row + x + run,
                    Cell{c.r, c.g, c.b, 1.0f, outline.r, outline.g, outline.b, 1.0f});
          x += run - 1;
          continue;
        }
        for (int i = 0; i < run; ++i) {
          Cell& cell = row[x + i];
          if (paint.atop && cell.a <= 0.0f) continue;
          float sa = c.a * cover;
          // Must be taken before sa is scaled by the cell's alpha below. An opaque colour atop a
          // half-transparent cell then replaces its colour entirely, with weight 0.5 and nothing
          // kept, and leaves alpha at 0.5.
          const float keep = 1.0f - sa;
          if (paint.atop) {
            sa *= cell.a;
            cell.r = c.r * sa + cell.r * keep;
            cell.g = c.g * sa + cell.g * keep;
            cell.b = c.b * sa + cell.b * keep;
            // Painting atop leaves alpha and silhouette as they were, so it can't widen the
            // outline.
            continue;
          }
          cell.r = c.r * sa + cell.r * keep;
          cell.g = c.g * sa + cell.g * keep;
          cell.b = c.b * sa + cell.b * keep;
          cell.a = sa + cell.a * keep;
          if (paint.silhouette) {
            // The silhouette records coverage without the colour's alpha, so even a translucent
            // shape gets a full outline.
            const float ck = 1.0f - cover;
            cell.lr = outline.r * cover + cell.lr * ck;
            cell.lg = outline.g * cover + cell.lg * ck;
            cell.lb = outline.b * cover + cell.lb * ck;
            cell.c = cover + cell.c * ck;
          }
        }
        x += run - 1;
      }
    }
  };
  // These two loops repeat the circle and capsule cases of primDistance and must be kept in step
  // with them. A ring, a cut or a clip goes through the general distance.
  const Shape::Prim& only = shape.prims_[0];
  if (shape.primCount_ == 1 && shape.ring_ == 0.0f && only.kind == Shape::Kind::Circle) {
    rows([&only](Vec2 p, Vec2* normal) {
      const Vec2 v = p - only.a;
      const float l = std::sqrt(v.x * v.x + v.y * v.y);
      if (normal) *normal = l > 1e-6f ? v * (1.0f / l) : Vec2{0.0f, 1.0f};
      return l - only.r0;
    });
  } else if (shape.primCount_ == 1 && shape.ring_ == 0.0f && only.kind == Shape::Kind::Capsule) {
    rows([&only](Vec2 p, Vec2* normal) {
      const Vec2 ba = only.b - only.a, pa = p - only.a;
      const float len2 = dot(ba, ba);
      const float h = len2 > 1e-9f ? clamp01(dot(pa, ba) / len2) : 0.0f;
      const Vec2 v = pa - ba * h;
      const float l = std::sqrt(v.x * v.x + v.y * v.y);
      if (normal) *normal = l > 1e-6f ? v * (1.0f / l) : Vec2{0.0f, 1.0f};
      return l - mix(only.r0, only.r1, h);
    });
  } else {
    rows([&shape](Vec2 p, Vec2* normal) { return shape.distance(p, normal); });
  }
}

// Scales the top byte, alpha, and leaves the colour alone, which is right because the pixels
// aren't premultiplied. The factor should lie in 0 to 1, as the result isn't clamped.
void fade(Image& image, float alpha) {
  for (gl::Rgba& p : image.pixels) {
    const float a = static_cast<float>(p >> 24) * alpha;
    p = (p & 0x00FFFFFFu) | (static_cast<gl::Rgba>(a + 0.5f) << 24);
  }
}

namespace {

gl::Rgba toByte(float v) {
  return static_cast<gl::Rgba>((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f + 0.5f);
}

// Blends straight-alpha colours, dividing the weighted sum by the resulting alpha. Two
// half-transparent ones give alpha 0.75, the top weighing 0.5 and the bottom 0.25.
Color over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  const float kb = bottom.a * (1.0f - top.a);
  return {(top.r * top.a + bottom.r * kb) / a, (top.g * top.a + bottom.g * kb) / a,
          (top.b * top.a + bottom.b * kb) / a, a};
}

}  // namespace

// The shadow is the top image's alpha, tinted and moved by (dx, dy), and goes on first so that the
// top image covers it. The top image itself isn't moved, and the bottom keeps its size.
void layOver(Image& bottom, const Image& top, int dx, int dy, Color shadow) {
  for (int y = 0; y < bottom.height; ++y)
    for (int x = 0; x < bottom.width; ++x) {
      Color c = Color::fromRgba(bottom.at(x, y));
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < top.width && sy < top.height) {
        const float a = static_cast<float>(top.at(sx, sy) >> 24) / 255.0f;
        c = over({shadow.r, shadow.g, shadow.b, shadow.a * a}, c);
      }
      c = over(Color::fromRgba(top.at(x, y)), c);
      bottom.pixels[static_cast<size_t>(y * bottom.width + x)] = c.toRgba();
    }
}

Image Canvas::finish(int outline) const {
  const int w = width_, h = height_, w2 = 2 * width_;
  Image image;
  image.width = w;
  image.height = h;
  // The pivot is a fraction of the size measured from the bottom, so y is turned over: an origin
  // 48 down in a height of 64 gives 0.25.
  image.pivot = {origin_.x / static_cast<float>(w), 1.0f - origin_.y / static_cast<float>(h)};
  image.pixels.assign(static_cast<size_t>(w * h), 0u);
  if (dirtyX0_ >= dirtyX1_) return image;

  // Only the painted region and the outline's reach around it can hold anything.
  const int reach = outline + 1;
  const int rx0 = std::max(0, dirtyX0_ / 2 - reach), rx1 = std::min(w, (dirtyX1_ + 1) / 2 + reach);
  const int ry0 = std::max(0, dirtyY0_ / 2 - reach), ry1 = std::min(h, (dirtyY1_ + 1) / 2 + reach);
  const int hw = rx1 - rx0, hh = ry1 - ry0;
  // Holds the averaged final-size pixels of the region only, so the outline pass can read
  // neighbours while the image is written.
  std::vector<Cell> half(static_cast<size_t>(hw * hh));
  auto halfAt = [&](int x, int y) -> const Cell& {
    return half[static_cast<size_t>((y - ry0) * hw + x - rx0)];
  };
  for (int y = ry0; y < ry1; ++y) {
    for (int x = rx0; x < rx1; ++x) {
      const Cell* top = &cells_[static_cast<size_t>(2 * y * w2 + 2 * x)];
      const Cell* under = top + w2;
      if (top[0].a + top[1].a + under[0].a + under[1].a + top[0].c + top[1].c + under[0].c +
              under[1].c <=
          0.0f)
        continue;
      Cell& o = half[static_cast<size_t>((y - ry0) * hw + x - rx0)];
      // Plain averages are correct because these colours are premultiplied. The outline colour is
      // divided by the total coverage instead, making it straight: two fully covered cells of four
      // give c = 2, a factor of 0.5 and a stored coverage of 0.5.
      o.r = (top[0].r + top[1].r + under[0].r + under[1].r) * 0.25f;
      o.g = (top[0].g + top[1].g + under[0].g + under[1].g) * 0.25f;
      o.b = (top[0].b + top[1].b + under[0].b + under[1].b) * 0.25f;
      o.a = (top[0].a + top[1].a + under[0].a + under[1].a) * 0.25f;
      const float c = top[0].c + top[1].c + under[0].c + under[1].c;
      if (c > 0.0f) {
        const float inv = 1.0f / c;
        o.lr = (top[0].lr + top[1].lr + under[0].lr + under[1].lr) * inv;
        o.lg = (top[0].lg + top[1].lg + under[0].lg + under[1].lg) * inv;
        o.lb = (top[0].lb + top[1].lb + under[0].lb + under[1].lb) * inv;
        o.c = c * 0.25f;
      }
    }
  }

  // Kernel weights fall off over the last pixel, so the outline's outer edge is smooth too.
  struct Tap {
    int dx, dy;
    float w;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // Full weight up to the outline's width, then down to zero one pixel further. For a width of
      // 2, a neighbour at (2, 0) weighs 1 and one at (2, 2), 2.83 away, weighs 0.17.
      const float wgt = clamp01(static_cast<float>(outline) + 1.0f -
                                std::sqrt(static_cast<float>(dx * dx + dy * dy)));
      if (wgt > 0.0f && (dx != 0 || dy != 0)) taps.push_back({dx, dy, wgt});
    }

  for (int y = ry0; y < ry1; ++y) {
    for (int x = rx0; x < rx1; ++x) {
      const Cell& p = halfAt(x, y);
      float r = p.r, g = p.g, b = p.b, a = p.a;
      if (outline > 0 && p.c < 1.0f) {
        // The strongest weighted coverage nearby decides how much outline falls here and whose
        // colour it has. Starting from the pixel's own coverage means an equal neighbour changes
        // nothing.
        float best = p.c;
        const Cell* from = &p;
        for (const Tap& t : taps) {
          const int qx = x + t.dx, qy = y + t.dy;
          if (qx < rx0 || qy < ry0 || qx >= rx1 || qy >= ry1) continue;
          const Cell& q = halfAt(qx, qy);
          const float v = q.c * t.w;
          if (v > best) {
            best = v;
            from = &q;
          }
        }
        // The outline fills what the silhouette leaves of the pixel, beside the shape, not under.
        const float extra = std::min(best - p.c, 1.0f - a);
        if (extra > 0.0f) {
          r += from->lr * extra;
          g += from->lg * extra;
          b += from->lb * extra;
          a += extra;
        }
      }
      if (a <= 0.0f) continue;
      // Colours go back from premultiplied to straight alpha here, packed with alpha in the top
      // byte, then red, green and blue. Rounding can push a quotient slightly above 1, which
      // toByte clamps.
      const float inv = 1.0f / a;
      image.pixels[static_cast<size_t>(y * w + x)] =
          (toByte(a) << 24) | (toByte(r * inv) << 16) | (toByte(g * inv) << 8) | toByte(b * inv);
    }
  }
  return image;
}

}  // namespace gravelock::art
