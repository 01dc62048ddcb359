// DrawPass: one stage of drawing a frame (the world's sprites, then the UI) onto a render target.
#pragma once

struct SDL_Renderer;

namespace gl {

class World;

// What passes draw onto: an SDL renderer (a window's, or a software one on a surface) and its
// size in pixels. The headless back end has no target and draws nothing.
struct RenderTarget {
  SDL_Renderer* renderer = nullptr;
  int width = 0;
  int height = 0;
};

class DrawPass {
 public:
  virtual ~DrawPass() = default;
  // Lower orders draw first: the world at 0, UI canvases at 100 and above.
  virtual int drawOrder() const = 0;
  virtual void draw(World& world, RenderTarget& target) = 0;
};

}  // namespace gl
