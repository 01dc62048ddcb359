#include "platform/render/SpritePass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace gl {
namespace {

struct Layer {
  TextureVariant variant;
  Color mod;  // colour and alpha modulation
};

// Luminance of a colour, as the grey variant holds that of the pixels.
float luminance(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// A rotation that is a whole number of turns draws through the plain copy.
bool unrotated(float degrees) {
  const float r = std::fmod(std::fabs(degrees), 360.0f);
  return r < 1e-3f || r > 360.0f - 1e-3f;
}

}  // namespace

void SpritePass::draw(World& world, RenderTarget& target) {
  stats_ = {};
  visible_.clear();
  ++frame_;
  const Camera* camera = Camera::main(world);
  if (!camera || !target.renderer) return;
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(target.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  for (SpriteRenderer* r : SpriteRenderer::enabledRenderers()) {
    if (&r->world() != &world || !r->alive()) continue;
    const Sprite* s = r->sprite().get();
    if (!s || !s->texture || s->width <= 0 || s->height <= 0) continue;
    visible_.push_back(r);
  }
  std::sort(visible_.begin(), visible_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->drawSerial() < b->drawSerial();
  });
  for (const SpriteRenderer* r : visible_)
    drawOne(*r, *camera, target);
}

void SpritePass::drawOne(const SpriteRenderer& renderer, const Camera& camera,
                         RenderTarget& target) {
  const Color color = renderer.color();
  if (color.a <= 0.0f) return;
  const Sprite& sprite = *renderer.sprite();
  const Transform& t = renderer.transform();
  const Vec2 scale = t.lossyScale();
  const float ppu = camera.pixelsPerUnit();
  const float dw =
      static_cast<float>(sprite.width) / sprite.pixelsPerUnit * std::fabs(scale.x) * ppu;
  const float dh =
      static_cast<float>(sprite.height) / sprite.pixelsPerUnit * std::fabs(scale.y) * ppu;
  if (dw <= 0.0f || dh <= 0.0f) return;

  // Flipping mirrors the sprite about its pivot, as a negative scale does.
  const bool flipX = renderer.flipX() != (scale.x < 0.0f);
  const bool flipY = renderer.flipY() != (scale.y < 0.0f);
  const float px = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  const float py = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  const Vec2 at = camera.worldToScreenPoint(t.position());
  const SDL_FRect dst{at.x - px * dw, at.y - (1.0f - py) * dh, dw, dh};
  const float rotation = t.rotation();
  const bool plain = unrotated(rotation);

  // Culling: the rectangle itself, or for a rotated sprite the circle it turns within.
  const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
  bool outside;
  if (plain) {
    outside = dst.x >= w || dst.y >= h || dst.x + dw <= 0.0f || dst.y + dh <= 0.0f;
  } else {
    const float rx = std::max(px, 1.0f - px) * dw, ry = std::max(py, 1.0f - py) * dh;
    const float radius = std::sqrt(rx * rx + ry * ry);
    outside =
        at.x - radius >= w || at.y - radius >= h || at.x + radius <= 0.0f || at.y + radius <= 0.0f;
  }
  if (outside) {
    ++stats_.culled;
    return;
  }

  // The largest level that is still no smaller than the destination.
  Texture& texture = *sprite.texture;
  int level = 0;
  while (level + 1 < texture.levelCount() && (sprite.width >> (level + 1)) >= dw &&
         (sprite.height >> (level + 1)) >= dh)
    ++level;
  const SDL_Rect src{sprite.x >> level, sprite.y >> level, std::max(1, sprite.width >> level),
                     std::max(1, sprite.height >> level)};

  // The material's transforms as layers over the sprite, flash on top so a hit always reads.
  const Material& m = renderer.material();
  const float grey = m.greyAmount(), flash = m.flashAmount();
  const Color tint = m.tint();
  const float tintAlpha = m.tintAmount() * tint.a;
  Layer layers[4];
  int count = 0;
  if (flash >= 1.0f) {
    layers[count++] = {TextureVariant::White, Color::white().withAlpha(color.a)};
  } else {
    const bool covered = tintAlpha >= 1.0f;
    if (grey < 1.0f && !covered) layers[count++] = {TextureVariant::Normal, color};
    if (grey > 0.0f && !covered) {
      const float l = luminance(color);
      layers[count++] = {TextureVariant::Grey, {l, l, l, grey * color.a}};
    }
    if (tintAlpha > 0.0f)
      layers[count++] = {TextureVariant::White, tint.withAlpha(tintAlpha * color.a)};
    if (flash > 0.0f)
      layers[count++] = {TextureVariant::White, Color::white().withAlpha(flash * color.a)};
  }

  const SDL_FPoint centre{px * dw, (1.0f - py) * dh};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // The software renderer copies unscaled far faster than scaled, and flips and turns through
  // temporary surfaces: an unturned sprite there draws from a copy made at its drawn size.
  // Its place in whole pixels: from the first pixel whose centre it covers, at its rounded size
  // (so a sprite keeps one size wherever it stands). The scaled first sight uses the same.
  const SDL_Rect whole{static_cast<int>(std::ceil(dst.x - 0.5f)),
                       static_cast<int>(std::ceil(dst.y - 0.5f)),
                       std::max(1, static_cast<int>(std::lround(dw))),
                       std::max(1, static_cast<int>(std::lround(dh)))};
  for (int i = 0; i < count; ++i) {
    const Color c = layers[i].mod;
    SDL_Texture* tex = nullptr;
    bool exact = false;
    if (software_ && plain) {
      const Texture::ScaledKey key{layers[i].variant, flipX,         flipY,   sprite.x, sprite.y,
                                   sprite.width,      sprite.height, whole.w, whole.h};
      tex = texture.scaledFor(target.renderer, key, frame_);
      exact = tex != nullptr;
    }
    if (!tex) tex = texture.textureFor(target.renderer, layers[i].variant, level);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b));
    SDL_SetTextureAlphaMod(tex, Color::toByte(c.a));
    if (exact)
      SDL_RenderCopy(target.renderer, tex, nullptr, &whole);
    else if (software_ && plain && flip == 0)
      SDL_RenderCopy(target.renderer, tex, &src, &whole);
    else if (plain && flip == 0)
      SDL_RenderCopyF(target.renderer, tex, &src, &dst);
    else
      SDL_RenderCopyExF(target.renderer, tex, &src, &dst, -rotation, &centre,
                        static_cast<SDL_RendererFlip>(flip));
    ++stats_.drawCalls;
  }
  ++stats_.drawn;
}

}  // namespace gl
