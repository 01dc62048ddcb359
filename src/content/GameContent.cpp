#include "content/GameContent.h"

#include "content/uitest/UiTestScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "presentation/FollowObject.h"
#include "presentation/Shake.h"
#include "presentation/SpriteRenderingOrderSystem.h"

namespace gravelock {
namespace {

// The showcase draws its own few sprites; the game's art comes from its own generator.
constexpr float kShowcasePixelsPerUnit = 96.0f;  // twice the 48 a unit shows at 1920 wide

// Paints shapes given by signed distance (negative inside, in pixels) with a soft edge, a dark
// outline in the shape's own darkest shade, and light from the top-left.
class Painter {
 public:
  Painter(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), 0) {}

  using Distance = std::function<float(gl::Vec2)>;

  // centre and radius bound the shape and set where its light falls.
  void shape(const Distance& distance, gl::Vec2 centre, float radius, gl::Color fill,
             float outline = 4.0f) {
    const gl::Color rim = shade(fill, 0.45f);
    const int x0 = std::max(0, static_cast<int>(centre.x - radius - 2));
    const int x1 = std::min(width_, static_cast<int>(centre.x + radius + 3));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius - 2));
    const int y1 = std::min(height_, static_cast<int>(centre.y + radius + 3));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const gl::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float d = distance(p);
        const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (outer <= 0.0f) continue;
        // Top-left is lit, bottom-right in shade (texture y runs down).
        const gl::Vec2 rel = (p - centre) / radius;
        const float light = std::clamp(-(rel.x + rel.y) * 0.7071f, -1.0f, 1.0f);
        gl::Color lit = light > 0 ? gl::lerp(fill, gl::Color::white(), 0.28f * light)
                                  : gl::lerp(fill, shade(fill, 0.6f), -light);
        lit.a = fill.a;
        const float inner = std::clamp(0.5f - (d + outline), 0.0f, 1.0f);
        blend(x, y, rim.withAlpha(rim.a * fill.a), outer);
        blend(x, y, lit, inner);
      }
    }
  }

  void disc(gl::Vec2 c, float r, gl::Color fill, float outline = 4.0f) {
    shape([c, r](gl::Vec2 p) { return (p - c).length() - r; }, c, r, fill, outline);
  }
  void roundRect(gl::Vec2 c, gl::Vec2 half, float corner, gl::Color fill, float outline = 4.0f) {
    shape(
        [c, half, corner](gl::Vec2 p) {
          const float qx = std::fabs(p.x - c.x) - half.x + corner;
          const float qy = std::fabs(p.y - c.y) - half.y + corner;
          const gl::Vec2 q{std::max(qx, 0.0f), std::max(qy, 0.0f)};
          return q.length() + std::min(std::max(qx, qy), 0.0f) - corner;
        },
        c, std::max(half.x, half.y), fill, outline);
  }
  void fill(gl::Color colour) { std::fill(pixels_.begin(), pixels_.end(), colour.toRgba()); }
  void rect(int x0, int y0, int x1, int y1, gl::Color colour) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
        blend(x, y, colour, 1.0f);
  }
  // A soft blot with no outline or light: shadows and glows.
  void glow(gl::Vec2 c, gl::Vec2 radii, gl::Color colour) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - c.x) / radii.x;
        const float dy = (static_cast<float>(y) + 0.5f - c.y) / radii.y;
        const float t = 1.0f - std::sqrt(dx * dx + dy * dy);
        if (t > 0) blend(x, y, colour, std::min(1.0f, t * 2.0f));
      }
  }
  void speckle(gl::Random& random, int count, gl::Color colour) {
    for (int i = 0; i < count; ++i) {
      const int x = random.range(0, width_);
      const int y = random.range(0, height_);
      blend(x, y, colour, 1.0f);
    }
  }
  // A crack: a jagged walk of dark pixels.
  void crack(gl::Random& random, gl::Vec2 from, int steps, gl::Color colour) {
    gl::Vec2 p = from;
    float heading = random.range(0.0f, 360.0f);
    for (int i = 0; i < steps; ++i) {
      heading += random.range(-35.0f, 35.0f);
      p += gl::rotate({2.0f, 0.0f}, heading);
      for (int k = 0; k < 4; ++k) {
        const int x = static_cast<int>(p.x) + (k & 1), y = static_cast<int>(p.y) + (k >> 1);
        if (x >= 0 && y >= 0 && x < width_ && y < height_) blend(x, y, colour, 0.8f);
      }
    }
  }

  std::shared_ptr<const gl::Sprite> sprite(const char* name, gl::Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<gl::Sprite>();
    s->name = name;
    s->texture = std::make_shared<gl::Texture>(width_, height_, pixels_);
    s->width = width_;
    s->height = height_;
    s->pivot = pivot;
    s->pixelsPerUnit = kShowcasePixelsPerUnit;
    return s;
  }

  static gl::Color shade(gl::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

 private:
  // Straight-alpha "over".
  void blend(int x, int y, gl::Color c, float coverage) {
    gl::Rgba& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    const gl::Color d = gl::Color::fromRgba(dst);
    const float a = c.a * coverage;
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const auto mix = [&](float s, float t) { return (s * a + t * d.a * (1.0f - a)) / outA; };
    dst = gl::Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA}.toRgba();
  }

  int width_, height_;
  std::vector<gl::Rgba> pixels_;
};

struct Figure {
  gl::Color clothes;
  gl::Color skin;
  gl::Color head;  // cap, helmet or hair over the skin; clear for none
  gl::Color detail;
  enum Kind { Inmate, Guard, Riot, Swat, Zombie } kind;
};

// A character seen from above with the slight 3/4 cheat: shoulders and body, round head, hands.
std::shared_ptr<const gl::Sprite> figureSprite(const char* name, const Figure& f) {
  Painter p(96, 96);
  const float hunch = f.kind == Figure::Zombie ? 6.0f : 0.0f;
  p.roundRect({48, 64}, {30, 20}, 14, f.clothes);
  if (f.kind == Figure::Guard) p.disc({36, 60}, 5, f.detail, 2);  // badge
  p.disc({17, 62 + hunch}, 9, f.skin);
  p.disc({79, 62 + hunch}, 9, f.skin);
  p.disc({48, 40 + hunch}, 19, f.skin);
  if (f.head.a > 0) {
    if (f.kind == Figure::Guard)
      p.roundRect({48, 30}, {20, 10}, 9, f.head);
    else
      p.roundRect({48, 34 + hunch}, {20, 15}, 13, f.head);
  }
  if (f.kind == Figure::Swat) p.roundRect({48, 44}, {14, 5}, 4, f.detail, 2);   // visor
  if (f.kind == Figure::Riot) p.roundRect({48, 82}, {34, 10}, 6, f.detail, 3);  // shield
  if (f.kind == Figure::Zombie) p.roundRect({60, 72}, {8, 6}, 3, f.detail, 2);  // a torn patch
  return p.sprite(name, {0.5f, 0.3f});
}

std::shared_ptr<const gl::Sprite> dogSprite() {
  const gl::Color brown = gl::Color::hex(0x6B4A2F), tan = gl::Color::hex(0xA07A52);
  Painter p(96, 96);
  p.roundRect({80, 54}, {10, 3}, 3, brown, 2);  // tail
  for (float x : {34.0f, 62.0f})
    for (float y : {42.0f, 66.0f})
      p.disc({x, y}, 6, brown, 2);  // legs
  p.roundRect({48, 54}, {26, 13}, 12, tan);
  p.disc({20, 50}, 13, tan);
  p.disc({10, 52}, 6, brown, 2);  // snout
  return p.sprite("Dog", {0.5f, 0.3f});
}

std::shared_ptr<const gl::Sprite> shadowSprite() {
  Painter p(96, 48);
  p.glow({48, 24}, {40, 18}, gl::Color{0, 0, 0, 0.35f});
  return p.sprite("Shadow");
}

std::shared_ptr<const gl::Sprite> coinSprite() {
  Painter p(48, 48);
  p.disc({24, 24}, 20, gl::Color::hex(0xF2C230));
  p.disc({24, 24}, 10, gl::Color::hex(0xF7D870), 2);
  return p.sprite("Coin");
}

std::shared_ptr<const gl::Sprite> haloSprite() {
  Painter p(96, 96);
  p.glow({48, 48}, {46, 46}, gl::Color::hex(0xF7D870, 0.8f));
  return p.sprite("Halo");
}

std::shared_ptr<const gl::Sprite> crateSprite() {
  const gl::Color wood = gl::Color::hex(0x9A6B3C);
  Painter p(96, 96);
  p.roundRect({48, 48}, {42, 42}, 6, wood, 5);
  p.roundRect({48, 48}, {32, 32}, 3, Painter::shade(wood, 0.85f), 3);
  p.roundRect({48, 48}, {40, 5}, 2, Painter::shade(wood, 1.1f), 3);
  return p.sprite("Crate", {0.5f, 0.3f});
}

std::shared_ptr<const gl::Sprite> brickSprite(gl::Random& random) {
  const gl::Color brick = gl::Color::hex(0x6E4B3A);
  Painter p(192, 96);
  for (int row = 0; row < 4; ++row) {
    const float offset = row % 2 == 0 ? 0.0f : 24.0f;
    for (int col = -1; col < 4; ++col) {
      const float x = offset + static_cast<float>(col) * 48.0f + 24.0f;
      const float variation = random.range(0.9f, 1.08f);
      p.roundRect({x, 12.0f + static_cast<float>(row) * 24.0f}, {22, 10}, 2,
                  Painter::shade(brick, variation), 2);
    }
  }
  p.rect(0, 0, 192, 5, gl::Color::hex(0xA88672));  // the wall's light top edge
  return p.sprite("Brick", {0.5f, 0.0f});
}

std::shared_ptr<const gl::Sprite> floorSprite(gl::Random& random) {
  const gl::Color concrete = gl::Color::hex(0x8A8C8F);
  Painter p(192, 192);
  p.fill(concrete);
  p.speckle(random, 900, Painter::shade(concrete, 0.9f));
  p.speckle(random, 500, gl::lerp(concrete, gl::Color::white(), 0.12f));
  const int cracks = random.range(1, 3);
  for (int i = 0; i < cracks; ++i) {
    const float x = random.range(20.0f, 172.0f);
    const float y = random.range(20.0f, 172.0f);
    p.crack(random, {x, y}, random.range(20, 45), Painter::shade(concrete, 0.62f));
  }
  // Slab seams, darker.
  p.rect(0, 0, 192, 2, Painter::shade(concrete, 0.8f));
  p.rect(0, 0, 2, 192, Painter::shade(concrete, 0.8f));
  return p.sprite("Concrete");
}

gl::SpriteRenderer& place(gl::World& w, const char* name,
                          const std::shared_ptr<const gl::Sprite>& sprite, gl::Vec2 at,
                          std::string_view layer = "Default") {
  gl::GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  auto& r = o.addComponent<gl::SpriteRenderer>(sprite);
  r.setSortingLayer(layer);
  return r;
}

// A character with its shadow as a child, so the two move together.
gl::SpriteRenderer& character(gl::World& w, const char* name,
                              const std::shared_ptr<const gl::Sprite>& sprite,
                              const std::shared_ptr<const gl::Sprite>& shadow, gl::Vec2 at) {
  gl::SpriteRenderer& body = place(w, name, sprite, at);
  gl::GameObject& s = w.createObject("Shadow");
  s.setTag("shadow");
  s.transform().setParent(&body.transform(), false);
  s.transform().setLocalPosition({0, -0.05f});
  s.addComponent<gl::SpriteRenderer>(shadow).setSortingLayer("Shadows");
  return body;
}

// The coin's soft pulse and bob, as a content-authored animator controller.
std::shared_ptr<const gl::AnimatorController> pickupGlow() {
  gl::AnimatorControllerDef def;
  def.name = "PickupGlow";
  gl::AnimatorState pulse{"Pulse", {}, 1.0f};
  pulse.clip.color.keys = {{0.0f, gl::Color::white().withAlpha(0.35f)},
                           {0.6f, gl::Color::white().withAlpha(0.8f)},
                           {1.2f, gl::Color::white().withAlpha(0.35f)}};
  pulse.clip.scale.keys = {{0.0f, {0, 0}}, {0.6f, {0.15f, 0.15f}}, {1.2f, {0, 0}}};
  def.states = {pulse};
  return gl::AnimatorController::create(def);
}

void buildGallery(gl::World& w) {
  gl::Random art(7);  // its own generator: drawing the showcase leaves the game's draws alone
  const auto shadow = shadowSprite();

  // The camera rig follows the showcase's centre; the camera shakes under it.
  gl::GameObject& centre = w.createObject("Showcase");
  centre.transform().setPosition({0, 0.5f});
  gl::GameObject& rig = w.createObject("Camera Rig");
  rig.transform().setPosition({0, 0.5f});
  rig.addComponent<FollowObject>().target = centre.transform();
  gl::GameObject& eye = w.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setParent(&rig.transform(), false);
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  camera.setBackgroundColor(gl::Color::hex(0x15171C));
  // A close-up: the arenas size their cameras with CameraAspectRatio, 40 units across.
  camera.setOrthographicSize(5.0f);
  eye.addComponent<Shake>();

  // Every sprite ordered by height from the first frame on (the game's default waits a second).
  w.createObject("Sprite Order").addComponent<SpriteRenderingOrderSystem>().timer = 0.0f;

  std::vector<std::shared_ptr<const gl::Sprite>> slabs;
  for (int i = 0; i < 4; ++i)
    slabs.push_back(floorSprite(art));
  for (int y = -3; y < 3; ++y)
    for (int x = -5; x < 5; ++x) {
      const size_t slab = static_cast<size_t>(art.range(0, static_cast<int>(slabs.size())));
      place(w, "Floor", slabs[slab],
            {static_cast<float>(x) * 2.0f + 1.0f, static_cast<float>(y) * 2.0f + 1.0f}, "Floor");
    }
  const auto brick = brickSprite(art);
  for (int x = -5; x < 5; ++x)
    place(w, "Wall", brick, {static_cast<float>(x) * 2.0f + 1.0f, 4.6f});

  const Figure inmate{gl::Color::hex(0xE8792B),
                      gl::Color::hex(0xD9A066),
                      gl::Color::hex(0x2A1E16),
                      {},
                      Figure::Inmate};
  const Figure guard{gl::Color::hex(0x1F3A5F), gl::Color::hex(0xF1C9A5), gl::Color::hex(0x14263E),
                     gl::Color::hex(0xD8B04A), Figure::Guard};
  const Figure riot{gl::Color::hex(0x1A1D24), gl::Color::hex(0xA8703F), gl::Color::hex(0x1A1D24),
                    gl::Color::hex(0x9FB3C8, 0.6f), Figure::Riot};
  const Figure swat{gl::Color::hex(0x33373D), gl::Color::hex(0x6E4527), gl::Color::hex(0x33373D),
                    gl::Color::hex(0x5FB3E8), Figure::Swat};
  const Figure zombie{gl::Color::hex(0x6D6F66),
                      gl::Color::hex(0x7FA35B),
                      {0, 0, 0, 0},
                      gl::Color::hex(0x4E504A),
                      Figure::Zombie};
  const auto inmateSprite = figureSprite("Inmate", inmate);
  const auto guardSprite = figureSprite("Guard", guard);

  // A crowd close enough to overlap: lower ones draw over higher ones.
  character(w, "Inmate", inmateSprite, shadow, {0, 0});
  character(w, "Guard", guardSprite, shadow, {-0.45f, 0.55f});
  character(w, "Riot", figureSprite("Riot", riot), shadow, {0.5f, 0.6f});
  character(w, "Swat", figureSprite("Swat", swat), shadow, {-2.2f, -0.2f});
  character(w, "Zombie", figureSprite("Zombie", zombie), shadow, {2.3f, -0.3f});
  character(w, "Dog", dogSprite(), shadow, {1.2f, -0.9f}).setFlipX(true);

  // A fallen guard greyed out, as the dead are, and a struck one mid-flash.
  gl::SpriteRenderer& dead = character(w, "Dead Guard", guardSprite, shadow, {-4.2f, -1.2f});
  dead.material().setFloat("_GrayScale", 1.0f);
  dead.transform().setRotation(-90.0f);
  character(w, "Struck Guard", guardSprite, shadow, {4.3f, 0.2f})
      .material()
      .setFloat("_EffectAmount", 0.85f);

  place(w, "Crate", crateSprite(), {-3.4f, 1.6f});
  place(w, "Crate", crateSprite(), {3.3f, 1.9f});

  // A cash coin with its pulsing halo.
  gl::SpriteRenderer& halo = place(w, "Coin Halo", haloSprite(), {0, -1.6f}, "Decals");
  halo.gameObject().addComponent<gl::Animator>(pickupGlow());
  halo.transform().setLocalScale({1.1f, 1.1f});
  place(w, "Coin", coinSprite(), {0, -1.6f});
}

}  // namespace

void registerScenes(gl::World& world) {
  // The showcase of what content can draw; it opens the game until the front end has scenes.
  world.scenes().registerScene("Gallery", buildGallery);
  registerUiTestScene(world);
}

}  // namespace gravelock
