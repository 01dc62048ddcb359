// Textures and sprites: pixels made by code, uploaded on first use to whichever renderer draws.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gl {

// What the material parameters draw with: the pixels as they are, their luminance, or a white
// silhouette (tinted by colour modulation for flashes and tints).
enum class TextureVariant : uint8_t { Normal, Grey, White };
inline constexpr int kTextureVariantCount = 3;

enum class FilterMode : uint8_t { Point, Bilinear };

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr bool operator==(const Rect&) const = default;
};

// Pixels stay on the CPU, so headless runs need no renderer; a window's and a software one may
// each hold copies.
class Texture {
 public:
  // Level k halves level k-1 with a box filter, so a sprite drawn at a fraction of its pixel
  // size keeps smooth edges even where the renderer scales by nearest neighbour. Three levels
  // keep atlas regions on a 4-pixel grid from borrowing their neighbours' pixels.
  static constexpr int kMaxLevels = 3;

  Texture(int width, int height, std::vector<Rgba> pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  Rgba pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

  FilterMode filterMode() const { return filter_; }
  // Takes effect on the copies already uploaded too.
  void setFilterMode(FilterMode mode);
  int levelCount() const { return levelCount_; }

  // The GPU (or software) copy for this renderer, made on first use; nullptr without one.
  SDL_Texture* textureFor(SDL_Renderer* renderer);
  SDL_Texture* textureFor(SDL_Renderer* renderer, TextureVariant variant, int level);

  // A copy of a region resampled to exactly the size it is drawn at (area-averaged, flipped as
  // asked), for renderers that draw unscaled copies much faster than scaled ones (the software
  // one). Made only for a size asked for more than once, so a sprite whose size changes every
  // frame never churns copies; nullptr until then, and for sizes larger than the region.
  struct ScaledKey {
    TextureVariant variant = TextureVariant::Normal;
    bool flipX = false, flipY = false;
    int x = 0, y = 0, width = 0, height = 0;  // the region, in level 0 pixels
    int drawWidth = 0, drawHeight = 0;
    auto operator<=>(const ScaledKey&) const = default;
  };
  SDL_Texture* scaledFor(SDL_Renderer* renderer, const ScaledKey& key, uint64_t frame);

  // Drops every copy made for a renderer; its owner calls this before destroying it, because
  // SDL frees a renderer's textures along with it.
  static void forgetRenderer(SDL_Renderer* renderer);

 private:
  struct Upload;
  Upload& uploadFor(SDL_Renderer* renderer);
  const std::vector<Rgba>& levelPixels(int level);

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
  std::vector<std::unique_ptr<Upload>> uploads_;
  std::vector<std::vector<Rgba>> smallerLevels_;  // levels 1.., made with the first upload
  int levelCount_ = 1;
  FilterMode filter_ = FilterMode::Bilinear;
};

// A region of a texture with a pivot (0..1 from the region's bottom-left) and a scale.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // region in texture pixels, y down
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  Rect rect() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
  }
};

}  // namespace gl
