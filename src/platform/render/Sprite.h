// Textures and sprites: pixels made by code, kept on the CPU, and uploaded on first use to
// whichever SDL renderer draws them (a window's or a software one), so headless runs need none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gl {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Rgba = uint32_t;

class Texture {
 public:
  Texture(int width, int height, std::vector<Rgba> pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  Rgba pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

  // The GPU (or software) copy for this renderer, made on first use; nullptr without one.
  SDL_Texture* textureFor(SDL_Renderer* renderer);

 private:
  struct Upload;
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
  std::vector<std::unique_ptr<Upload>> uploads_;
};

// A region of a texture with a pivot (0..1 from the region's bottom-left) and a scale.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // region in texture pixels, y down
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace gl
