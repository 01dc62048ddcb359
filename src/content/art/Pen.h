// A turned drawing frame, so one drawing serves a held weapon, a floor pickup and an icon.
#pragma once

#include <initializer_list>

#include "content/art/Canvas.h"

namespace gravelock::art {

// Shapes are given in the pen's own coordinates. Points are turned about the local origin and then
// shifted, while ellipses and boxes also add the pen's angle to their own, so a whole drawing
// turns as one piece. Lengths and radii pass through unchanged, as the pen never scales.
class Pen {
 public:
  Pen(Vec2 origin = {}, float degrees = 0.0f)
      : origin_(origin), degrees_(degrees), turn_(sinCosDegrees(degrees)) {}

  Vec2 at(float x, float y) const { return origin_ + rotated({x, y}, turn_); }

  Shape circle(float x, float y, float r) const { return Shape::circle(at(x, y), r); }
  Shape ellipse(float x, float y, float rx, float ry, float degrees = 0.0f) const {
    return Shape::ellipse(at(x, y), rx, ry, degrees_ + degrees);
  }
  Shape box(float x, float y, float hx, float hy, float corner = 0.0f, float degrees = 0.0f) const {
    return Shape::box(at(x, y), {hx, hy}, corner, degrees_ + degrees);
  }
  Shape capsule(float x0, float y0, float x1, float y1, float r) const {
    return Shape::capsule(at(x0, y0), at(x1, y1), r);
  }
  Shape taper(float x0, float y0, float x1, float y1, float r0, float r1) const {
    return Shape::taper(at(x0, y0), at(x1, y1), r0, r1);
  }
  // The turned points go through a fixed local array, so a polygon may have at most
  // Shape::kMaxPoints of them.
  Shape polygon(std::initializer_list<Vec2> points, float rounding = 0.0f) const {
    Vec2 turned[Shape::kMaxPoints];
    int n = 0;
    for (Vec2 p : points)
      turned[n++] = at(p.x, p.y);
    return Shape::polygon(turned, n, rounding);
  }

 private:
  Vec2 origin_;
  float degrees_;
  SinCos turn_;
};

}  // namespace gravelock::art
