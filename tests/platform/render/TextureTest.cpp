#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace gltest {
namespace {

TEST(Texture, SoftwareUploadsAreMadeOnceScaleByNearestAndDieWithTheirRenderer) {
  auto texture = std::make_shared<gl::Texture>(16, 16, std::vector<gl::Rgba>(256, 0xFF808080));
  EXPECT_EQ(texture->levelCount(), 3);
  auto backend = gl::RenderBackend::createSoftware(8, 8);
  ASSERT_TRUE(backend);
  SDL_Renderer* renderer = backend->beginFrame(gl::Color::black()).renderer;
  SDL_Texture* normal = texture->textureFor(renderer);
  SDL_Texture* grey = texture->textureFor(renderer, gl::TextureVariant::Grey, 2);
  ASSERT_TRUE(normal && grey);
  EXPECT_NE(normal, grey);
  EXPECT_EQ(texture->textureFor(renderer), normal);  // made once

  // The software renderer scales blended copies linearly through a temporary surface per copy,
  // so there every copy scales by nearest neighbour, whatever the filter asks.
  SDL_ScaleMode mode;
  SDL_GetTextureScaleMode(normal, &mode);
  EXPECT_EQ(texture->filterMode(), gl::FilterMode::Bilinear);
  EXPECT_EQ(mode, SDL_ScaleModeNearest);
  texture->setFilterMode(gl::FilterMode::Point);
  EXPECT_EQ(texture->filterMode(), gl::FilterMode::Point);
  SDL_GetTextureScaleMode(grey, &mode);
  EXPECT_EQ(mode, SDL_ScaleModeNearest);

  int w = 0, h = 0;
  SDL_QueryTexture(grey, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);

  // The renderer takes its textures with it; the texture must not free them again (the
  // sanitizer build catches it if it does).
  backend.reset();
  texture.reset();
}

}  // namespace
}  // namespace gltest

namespace gltest {
namespace {

TEST(Texture, ExactSizeCopiesAreMadeForSizesAskedTwiceAndForgottenWhenCrowdedOut) {
  auto texture =
      std::make_shared<gl::Texture>(512, 64, std::vector<gl::Rgba>(512 * 64, 0xFF808080));
  auto backend = gl::RenderBackend::createSoftware(8, 8);
  ASSERT_TRUE(backend);
  SDL_Renderer* renderer = backend->beginFrame(gl::Color::black()).renderer;
  const auto key = [](int drawWidth, bool flip, int drawHeight = 32) {
    gl::Texture::ScaledKey k;
    k.flipX = flip;
    k.width = 300;
    k.height = 64;
    k.drawWidth = drawWidth;
    k.drawHeight = drawHeight;
    return k;
  };
  uint64_t frame = 1;
  EXPECT_EQ(texture->scaledFor(renderer, key(100, false), frame), nullptr);
  EXPECT_EQ(texture->scaledFor(renderer, key(100, true), frame), nullptr);
  SDL_Texture* copy = texture->scaledFor(renderer, key(100, false), ++frame);
  ASSERT_NE(copy, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(texture->scaledFor(renderer, key(100, false), ++frame), copy);
  EXPECT_NE(texture->scaledFor(renderer, key(100, true), frame), copy);
  // Larger than the region: no copy, the scaled path serves.
  EXPECT_EQ(texture->scaledFor(renderer, key(301, false), frame), nullptr);
  EXPECT_EQ(texture->scaledFor(renderer, key(301, false), ++frame), nullptr);

  // A size asked only once in every frame never gets a copy; enough of them push the old out.
  for (int i = 1; i <= 300; ++i)
    EXPECT_EQ(texture->scaledFor(renderer, key(i, true, 31), ++frame), nullptr) << i;
  EXPECT_EQ(texture->scaledFor(renderer, key(100, false), ++frame), nullptr);
  EXPECT_NE(texture->scaledFor(renderer, key(100, false), ++frame), nullptr);
}

}  // namespace
}  // namespace gltest
