/*
 * Gives frames three places to go behind one interface: a window's renderer, an SDL surface in
 * memory, or nowhere. A caller takes a target from beginFrame, draws into it, may read the pixels
 * back, and then calls endFrame. savePng is built on readPixels, width and height alone, so it
 * needs no code of its own per kind. The window back end borrows its renderer from the Window,
 * while the software one owns both its surface and its renderer.
 */
#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/window/Window.h"

namespace gl {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_DestroyRenderer frees the renderer's textures too, so the Texture objects must drop their
// copies first; otherwise their deleters would later destroy textures that are already gone.
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const {
    Texture::forgetRenderer(r);
    SDL_DestroyRenderer(r);
  }
};

// The alpha is fixed at 255, so the background is opaque whatever c.a holds. The draw colour and
// blend mode stay set on the renderer afterwards.
void clearTo(SDL_Renderer* renderer, Color c) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), 255);
  SDL_RenderClear(renderer);
}

class WindowBackend final : public RenderBackend {
 public:
  explicit WindowBackend(Window& window) : window_(window) {}
  Kind kind() const override { return Kind::Window; }
  int width() const override { return size().x; }
  int height() const override { return size().y; }

  RenderTarget beginFrame(Color background) override {
    SDL_Renderer* r = window_.sdlRenderer();
    clearTo(r, background);
    const Size s = size();
    return {r, s.x, s.y};
  }
  void endFrame() override { window_.present(); }

  // Rgba's 0xAARRGGBB layout matches ARGB8888, so SDL writes straight into the vector with rows
  // packed tight: a width of 800 gives a pitch of 3200 bytes. On failure the vector has already
  // been resized, so its contents mean nothing.
  bool readPixels(std::vector<Rgba>& out) override {
    const Size s = size();
    out.resize(static_cast<size_t>(s.x * s.y));
    if (SDL_RenderReadPixels(window_.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             s.x * static_cast<int>(sizeof(Rgba))) != 0) {
      log(std::string("Render: couldn't read the window's pixels (") + SDL_GetError() + ")");
      return false;
    }
    return true;
  }

 private:
  struct Size {
    int x = 0, y = 0;
  };
  // Asked of the renderer on each call rather than stored, so a resize shows up at once.
  Size size() const {
    Size s;
    SDL_GetRendererOutputSize(window_.sdlRenderer(), &s.x, &s.y);
    return s;
  }
  Window& window_;
};

class SoftwareBackend final : public RenderBackend {
 public:
  // Takes ownership of both; the renderer must be one made for this very surface.
  SoftwareBackend(SurfacePtr surface, SDL_Renderer* renderer)
      : surface_(std::move(surface)), renderer_(renderer) {}
  Kind kind() const override { return Kind::Software; }
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }

  RenderTarget beginFrame(Color background) override {
    clearTo(renderer_.get(), background);
    return {renderer_.get(), surface_->w, surface_->h};
  }
  // SDL queues draws; they reach the surface when flushed.
  void endFrame() override { SDL_RenderFlush(renderer_.get()); }

  bool readPixels(std::vector<Rgba>& out) override {
    // savePng can run before endFrame, so draws still queued have to be pushed to the surface here
    // or they would be absent from the copy.
    SDL_RenderFlush(renderer_.get());
    const int w = surface_->w, h = surface_->h;
    out.resize(static_cast<size_t>(w * h));
    if (SDL_MUSTLOCK(surface_.get())) SDL_LockSurface(surface_.get());
    const auto* row = static_cast<const uint8_t*>(surface_->pixels);
    // The pitch is in bytes and may include padding after the pixels, so rows are copied one by
    // one, and row is a byte pointer.
    for (int y = 0; y < h; ++y, row += surface_->pitch)
      std::memcpy(&out[static_cast<size_t>(y * w)], row, static_cast<size_t>(w) * sizeof(Rgba));
    if (SDL_MUSTLOCK(surface_.get())) SDL_UnlockSurface(surface_.get());
    return true;
  }

 private:
  // Members die in reverse: the renderer, which draws into the surface, goes first.
  SurfacePtr surface_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

// The null renderer in its target tells RenderService::render to skip the passes, while the fixed
// size still gives cameras something to work with.
class NoBackend final : public RenderBackend {
 public:
  NoBackend(int width, int height) : width_(width), height_(height) {}
  Kind kind() const override { return Kind::None; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  RenderTarget beginFrame(Color) override { return {nullptr, width_, height_}; }
  void endFrame() override {}
  bool readPixels(std::vector<Rgba>&) override { return false; }

 private:
  int width_, height_;
};

}  // namespace

bool RenderBackend::savePng(const std::string& path) {
  std::vector<Rgba> pixels;
  if (!readPixels(pixels)) {
    log("Render: there is no frame to save to '" + path + "'");
    return false;
  }
  const int w = width(), h = height();
  // SDL doesn't copy the pixels here: the surface points into the vector. That is why the alpha
  // loop below still affects the file, and why the vector is declared first, to outlive the
  // surface.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), w, h, 32, w * static_cast<int>(sizeof(Rgba)), SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    log(std::string("Render: couldn't make a surface to save (") + SDL_GetError() + ")");
    return false;
  }
  // Opaque on disk: what the player saw, whatever the blending left in the alpha channel.
  for (Rgba& p : pixels)
    p |= 0xFF000000u;
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    log("Render: couldn't save '" + path + "' (" + IMG_GetError() + ")");
    return false;
  }
  return true;
}

std::unique_ptr<RenderBackend> RenderBackend::createWindow(Window& window) {
  return std::make_unique<WindowBackend>(window);
}

std::unique_ptr<RenderBackend> RenderBackend::createSoftware(int width, int height) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    log(std::string("Render: couldn't make an off-screen surface (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    log(std::string("Render: couldn't make a software renderer (") + SDL_GetError() + ")");
    return nullptr;
  }
  // Moving the SurfacePtr leaves the SDL_Surface itself where it is, so the renderer's pointer to
  // it stays good.
  return std::make_unique<SoftwareBackend>(std::move(surface), renderer);
}

std::unique_ptr<RenderBackend> RenderBackend::createNone(int width, int height) {
  return std::make_unique<NoBackend>(width, height);
}

}  // namespace gl
