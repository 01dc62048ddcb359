// Drawing cost of the software back end: 1,000 character-sized sprites at 1280 × 720 through the
// whole frame (clear, sort, draw, flush), and heap allocations per frame once warm. Variants:
// greyed and flashed ones among them, half of them flipped, all of them turned (SDL turns
// through temporary surfaces), and sprites already at their drawn size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKinds = 8;

// A disc with a dark rim, 96 pixels across: a character-sized sprite drawn at twice the size it
// shows at 1280 wide (40 units across, 32 pixels a unit).
std::shared_ptr<gl::Sprite> discSprite(gl::Rgba colour, int n) {
  std::vector<gl::Rgba> px(n * n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float c = static_cast<float>(n) * 0.5f - 0.5f;
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      const float d = std::sqrt(dx * dx + dy * dy) / c;
      if (d < 0.92f)
        px[static_cast<size_t>(y * n + x)] = colour;
      else if (d < 0.98f)
        px[static_cast<size_t>(y * n + x)] = 0xFF202020;
    }
  auto s = std::make_shared<gl::Sprite>();
  s->texture = std::make_shared<gl::Texture>(n, n, std::move(px));
  s->width = s->height = n;
  s->pixelsPerUnit = static_cast<float>(n);
  return s;
}

enum Mix { kPlain, kMaterials, kFlipped, kRotated, kUnscaled };

void drawSprites(benchmark::State& state, Mix mix) {
  const int count = static_cast<int>(state.range(0));
  gl::World world(1);
  gl::RenderService render(gl::RenderBackend::createSoftware(1280, 720));
  world.addService(render);
  gl::GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.addComponent<gl::Camera>().setOrthographicSize(11.25f);

  std::vector<std::shared_ptr<gl::Sprite>> kinds;
  for (int k = 0; k < kKinds; ++k)
    kinds.push_back(discSprite(0xFF000000u | (0x3A5F1Fu * static_cast<uint32_t>(k + 1)),
                               mix == kUnscaled ? 32 : 96));
  gl::Random& random = world.random();
  for (int i = 0; i < count; ++i) {
    gl::GameObject& o = world.createObject("s");
    const float x = random.range(-19.5f, 19.5f);
    const float y = random.range(-10.75f, 10.75f);
    o.transform().setPosition({x, y});
    auto& r = o.addComponent<gl::SpriteRenderer>(kinds[static_cast<size_t>(i % kKinds)]);
    r.setSortingOrder(static_cast<int>(-100.0f * y));
    if (mix == kRotated) o.transform().setRotation(random.range(0.0f, 360.0f));
    if (mix == kFlipped) r.setFlipX(i % 2 == 0);
    if (mix == kMaterials && i % 10 == 0) r.material().setFloat("_GrayScale", 1.0f);
    if (mix == kMaterials && i % 10 == 1) r.material().setFloat("_EffectAmount", 0.5f);
  }
  for (int i = 0; i < 3; ++i)
    world.frame(kFrame);

  const uint64_t allocationsBefore = glbench::allocationCount();
  for (auto _ : state)
    world.frame(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(glbench::allocationCount() - allocationsBefore) / frames;
  state.counters["drawn"] = render.spritePass().stats().drawn;
  state.counters["draw_calls"] = render.spritePass().stats().drawCalls;
  world.removeService(render);
}

void BM_SoftwareSprites(benchmark::State& state) {
  drawSprites(state, kPlain);
}
void BM_SoftwareSpritesWithMaterials(benchmark::State& state) {
  drawSprites(state, kMaterials);
}
void BM_SoftwareSpritesHalfFlipped(benchmark::State& state) {
  drawSprites(state, kFlipped);
}
void BM_SoftwareSpritesRotated(benchmark::State& state) {
  drawSprites(state, kRotated);
}
void BM_SoftwareSpritesUnscaled(benchmark::State& state) {
  drawSprites(state, kUnscaled);
}
BENCHMARK(BM_SoftwareSpritesUnscaled)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareSprites)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareSpritesWithMaterials)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareSpritesHalfFlipped)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareSpritesRotated)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
