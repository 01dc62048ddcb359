/*
 * Keeps a texture's pixels on the CPU and makes SDL copies of them on demand, separately for each
 * renderer. textureFor serves whole-texture copies by variant and halved level, while scaledFor
 * serves one region at an exact drawn size. Both find the renderer's Upload through uploadFor, and
 * both end in makeCopy. A list of live textures lets forgetRenderer drop a renderer's copies
 * everywhere, which has to happen before that renderer is destroyed.
 */
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/Log.h"
#include "platform/render/Sprite.h"

namespace gl {
namespace {

struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// Holds plain pointers: the constructor adds a texture and the destructor removes it, so
// forgetRenderer can reach each one that exists.
std::vector<Texture*>& liveTextures() {
  static std::vector<Texture*> textures;
  return textures;
}

// SDL's software renderer scales a blended copy linearly through a temporary surface made for
// each copy, so there every copy scales by nearest neighbour; the box-filtered levels keep the
// edges smooth all the same.
SDL_ScaleMode scaleModeOf(FilterMode mode, bool software) {
  return mode == FilterMode::Point || software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The weights add up to 1024 and the 512 rounds to nearest, so white stays 255 and pure red
// becomes 76. Alpha is kept.
Rgba greyOf(Rgba p) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // Rec. 601 weights, in fixed point out of 1024.
  const uint32_t l = (r * 306 + g * 601 + b * 117 + 512) >> 10;
  return (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
}

// Averages by coverage, so transparent pixels lend no colour to the edge they border.
void halve(const std::vector<Rgba>& src, int w, int h, std::vector<Rgba>& dst, int dw, int dh) {
  dst.resize(static_cast<size_t>(dw * dh));
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      // Colours are summed multiplied by their alpha and later divided by the alpha sum. One
      // opaque red pixel beside three clear ones gives a = 255 and r = 65025, so the result is
      // alpha 64 with red still 255, not a darkened red.
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the column and the high bit the row of the 2 by 2 block.
        const int sx = std::min(2 * x + (k & 1), w - 1);
        const int sy = std::min(2 * y + (k >> 1), h - 1);
        const Rgba p = src[static_cast<size_t>(sy * w + sx)];
        const uint32_t pa = p >> 24;
        a += pa;
        r += ((p >> 16) & 0xFF) * pa;
        g += ((p >> 8) & 0xFF) * pa;
        b += (p & 0xFF) * pa;
      }
      Rgba out = 0;
      if (a > 0)
        out = (((a + 2) / 4) << 24) | (((r + a / 2) / a) << 16) | (((g + a / 2) / a) << 8) |
              ((b + a / 2) / a);
      dst[static_cast<size_t>(y * dw + x)] = out;
    }
  }
}

int levelSize(int size, int level) {
  return std::max(1, size >> level);
}

// Area-weighted downscale of a region, each destination pixel the coverage-weighted average of
// the source pixels under it; mirrored as asked.
void resample(const std::vector<Rgba>& src, int srcWidth, const Texture::ScaledKey& k,
              std::vector<Rgba>& dst) {
  const int dw = k.drawWidth, dh = k.drawHeight;
  dst.assign(static_cast<size_t>(dw * dh), 0);
  // Source pixels per drawn pixel, at least 1 because scaledFor turns down enlargements. A region
  // 10 wide drawn at 4 gives 2.5, so drawn pixel 1 spans 2.5 to 5 and takes half of source pixel 2
  // and the whole of 3 and 4.
  const double fx = static_cast<double>(k.width) / dw, fy = static_cast<double>(k.height) / dh;
  for (int dy = 0; dy < dh; ++dy) {
    const double y0 = dy * fy, y1 = y0 + fy;
    for (int dx = 0; dx < dw; ++dx) {
      const double x0 = dx * fx, x1 = x0 + fx;
      double a = 0, r = 0, g = 0, b = 0;
      for (int sy = static_cast<int>(y0); sy < k.height && sy < y1; ++sy) {
        // The height of the overlap between this source row and the drawn pixel's span; w below
        // multiplies it by the overlap in width.
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < k.width && sx < x1; ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const Rgba p = src[static_cast<size_t>((k.y + sy) * srcWidth + k.x + sx)];
          const double pa = static_cast<double>(p >> 24) * w;
          a += pa;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
        }
      }
      Rgba out = 0;
      if (a > 0) {
        const auto channel = [](double v) { return static_cast<Rgba>(std::min(255.0, v + 0.5)); };
        // Alpha is averaged over the full area, but colour over the summed alpha, so clear pixels
        // thin the edge without tinting it. The cap matters because 255 plus the rounding half
        // would go past 255.
        out = (channel(a / (fx * fy)) << 24) | (channel(r / a) << 16) | (channel(g / a) << 8) |
              channel(b / a);
      }
      const int ox = k.flipX ? dw - 1 - dx : dx;
      const int oy = k.flipY ? dh - 1 - dy : dy;
      dst[static_cast<size_t>(oy * dw + ox)] = out;
    }
  }
}

// White keeps only the shape held in alpha; with the colour all ones, SDL's colour modulation then
// yields exactly the tint asked for.
Rgba convert(Rgba p, TextureVariant variant) {
  switch (variant) {
    case TextureVariant::Normal:
      return p;
    case TextureVariant::Grey:
      return greyOf(p);
    case TextureVariant::White:
      return p | 0x00FFFFFFu;
  }
  return p;
}

// Returns an empty pointer on failure. The pixels are handed to SDL during the call, so the
// caller's buffer may be a temporary one.
SdlTexturePtr makeCopy(SDL_Renderer* renderer, const Rgba* data, int w, int h, FilterMode filter,
                       bool software) {
  SdlTexturePtr t(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!t) {
    // Said once: a renderer that refuses one texture refuses them all, every frame.
    static bool reported = false;
    if (!reported) log(std::string("Texture: couldn't upload a texture (") + SDL_GetError() + ")");
    reported = true;
    return t;
  }
  SDL_UpdateTexture(t.get(), nullptr, data, w * static_cast<int>(sizeof(Rgba)));
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), scaleModeOf(filter, software));
  return t;
}

// Resamples from the full-size pixels, not a halved level, and converts afterwards, when there are
// no more pixels to convert than the region had.
SdlTexturePtr makeScaledCopy(SDL_Renderer* renderer, const std::vector<Rgba>& pixels, int width,
                             const Texture::ScaledKey& key, FilterMode filter, bool software) {
  std::vector<Rgba> scaled;
  resample(pixels, width, key, scaled);
  if (key.variant != TextureVariant::Normal)
    for (Rgba& p : scaled)
      p = convert(p, key.variant);
  return makeCopy(renderer, scaled.data(), key.drawWidth, key.drawHeight, filter, software);
}

}  // namespace

// What one texture has made for one renderer. Destroying it destroys its SDL textures, so it must
// go while that renderer still exists.
struct Texture::Upload {
  // Sizes asked for and those made, in key order; when full, the least recently asked goes. An
  // atlas page holds many sprites, each drawn in a few variants, flips and sizes.
  static constexpr size_t kMaxScaled = 256;
  struct Scaled {
    ScaledKey key;
    // The frame number passed by the caller, compared only to find the stalest entry.
    uint64_t lastAsked = 0;
    SdlTexturePtr copy;  // empty while it has been asked for only once
  };

  SDL_Renderer* renderer = nullptr;
  bool software = false;
  // Indexed by variant, then level; a slot stays empty until it is first asked for.
  std::array<std::array<SdlTexturePtr, kMaxLevels>, kTextureVariantCount> copies;
  std::vector<Scaled> scaled;
};

Texture::Texture(int width, int height, std::vector<Rgba> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  assert(width_ > 0 && height_ > 0);
  assert(pixels_.size() == static_cast<size_t>(width_ * height_));
  // Adds a level while both halved sides stay at least 2: 8 by 8 gets three levels (8, 4, 2), 4 by
  // 4 gets two, and 100 by 3 only the original.
  while (levelCount_ < kMaxLevels && (width_ >> levelCount_) >= 2 && (height_ >> levelCount_) >= 2)
    ++levelCount_;
  liveTextures().push_back(this);
}

Texture::~Texture() {
  std::erase(liveTextures(), this);
}

// Pointers handed out earlier for this renderer die here. Asking again for a renderer starts a
// fresh Upload.
void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures())
    std::erase_if(t->uploads_, [renderer](const auto& u) { return u->renderer == renderer; });
}

void Texture::setFilterMode(FilterMode mode) {
  if (filter_ == mode) return;
  filter_ = mode;
  for (auto& u : uploads_) {
    // For a software renderer this is nearest in either mode, so the change shows only on the
    // others.
    const SDL_ScaleMode scale = scaleModeOf(mode, u->software);
    for (auto& variant : u->copies)
      for (auto& copy : variant)
        if (copy) SDL_SetTextureScaleMode(copy.get(), scale);
    for (auto& scaled : u->scaled)
      if (scaled.copy) SDL_SetTextureScaleMode(scaled.copy.get(), scale);
  }
}

// The level must already be in range, as textureFor makes it. The first request above 0 builds
// every smaller level, each from the one before, and index level - 1 holds it.
const std::vector<Rgba>& Texture::levelPixels(int level) {
  if (level == 0) return pixels_;
  if (smallerLevels_.empty()) {
    smallerLevels_.resize(static_cast<size_t>(levelCount_ - 1));
    for (int k = 1; k < levelCount_; ++k) {
      const std::vector<Rgba>& above =
          k == 1 ? pixels_ : smallerLevels_[static_cast<size_t>(k - 2)];
      halve(above, levelSize(width_, k - 1), levelSize(height_, k - 1),
            smallerLevels_[static_cast<size_t>(k - 1)], levelSize(width_, k),
            levelSize(height_, k));
    }
  }
  return smallerLevels_[static_cast<size_t>(level - 1)];
}

// Uploads sit behind unique_ptr, so a reference returned here survives the vector growing for
// another renderer.
Texture::Upload& Texture::uploadFor(SDL_Renderer* renderer) {
  for (auto& u : uploads_)
    if (u->renderer == renderer) return *u;
  uploads_.push_back(std::make_unique<Upload>());
  uploads_.back()->renderer = renderer;
  uploads_.back()->software = isSoftware(renderer);
  return *uploads_.back();
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
  return textureFor(renderer, TextureVariant::Normal, 0);
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer, TextureVariant variant, int level) {
  if (!renderer) return nullptr;
  level = std::clamp(level, 0, levelCount_ - 1);
  Upload& upload = uploadFor(renderer);
  // A reference to the slot, so the copy made below is stored for next time. If making it fails,
  // the slot stays empty and the next call tries again.
  SdlTexturePtr& slot = upload.copies[static_cast<size_t>(variant)][static_cast<size_t>(level)];
  if (slot) return slot.get();

  const int w = levelSize(width_, level), h = levelSize(height_, level);
  const std::vector<Rgba>& source = levelPixels(level);
  if (variant == TextureVariant::Normal) {
    slot = makeCopy(renderer, source.data(), w, h, filter_, upload.software);
  } else {
    std::vector<Rgba> converted(source.size());
    for (size_t i = 0; i < source.size(); ++i)
      converted[i] = convert(source[i], variant);
    slot = makeCopy(renderer, converted.data(), w, h, filter_, upload.software);
  }
  return slot.get();
}

// A null result means the caller should draw from textureFor instead. The first request for a key
// only records it, and the second makes the copy, even within the same frame.
SDL_Texture* Texture::scaledFor(SDL_Renderer* renderer, const ScaledKey& key, uint64_t frame) {
  if (!renderer || key.drawWidth <= 0 || key.drawHeight <= 0 || key.drawWidth > key.width ||
      key.drawHeight > key.height)
    return nullptr;
  Upload& upload = uploadFor(renderer);
  auto& list = upload.scaled;
  const auto byKey = [](const Upload::Scaled& s, const ScaledKey& k) { return s.key < k; };
  auto at = std::lower_bound(list.begin(), list.end(), key, byKey);
  if (at != list.end() && at->key == key) {
    at->lastAsked = frame;
    if (!at->copy)
      at->copy = makeScaledCopy(renderer, pixels_, width_, key, filter_, upload.software);
    return at->copy.get();
  }
  // First time asked: remember it, making room by forgetting the least recently asked.
  if (list.size() == Upload::kMaxScaled) {
    auto oldest = std::min_element(
        list.begin(), list.end(),
        [](const Upload::Scaled& a, const Upload::Scaled& b) { return a.lastAsked < b.lastAsked; });
    list.erase(oldest);
    // Erasing shifts the entries and may invalidate the old position, so the insertion point is
    // looked up again.
    at = std::lower_bound(list.begin(), list.end(), key, byKey);
  }
  // Inserting at the lower bound keeps the list sorted, which the binary search above depends on;
  // the key is filled in before anything searches again.
  at = list.insert(at, Upload::Scaled{});
  at->key = key;
  at->lastAsked = frame;
  return nullptr;
}

}  // namespace gl
