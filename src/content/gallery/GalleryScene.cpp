/*
 * Turns the computed gallery layout into scene objects: a camera framed on the layout's bounds,
 * one world-space canvas for the text, and a backing and a sprite for each cell. buildGallery
 * places everything once; after that FitCameraToBox refits the camera on its frame steps.
 * Renderers take the layout's world units as they are, while text goes through label, which
 * converts to canvas units.
 */
#include "content/gallery/GalleryScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/art/SpriteAtlas.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace gravelock::gallery {
namespace {

// Canvas units per world unit on the labels' canvas, so font sizes are whole numbers.
constexpr float kCanvasUnits = 100.0f;
constexpr gl::Color kBackground = gl::Color::hex(0x15171C);
// A grey lighter than the yard's asphalt, so dark outlines, light rims and the floor tiles all
// stand out from it.
constexpr gl::Color kBacking = gl::Color::hex(0x60646C);
constexpr gl::Color kLabel = gl::Color::hex(0xE6E6E6);
constexpr gl::Color kTitle = gl::Color::hex(0xE8792B);

// One white unit square, stretched and tinted into each cell's backing.
std::shared_ptr<const gl::Sprite> backingSprite() {
  auto s = std::make_shared<gl::Sprite>();
  s->name = "gallery_backing";
  s->texture = std::make_shared<gl::Texture>(4, 4, std::vector<gl::Rgba>(16, 0xFFFFFFFFu));
  s->width = s->height = 4;
  // Four pixels at four per unit make the sprite exactly one world unit square, so a cell's size
  // can serve directly as its scale.
  s->pixelsPerUnit = 4.0f;
  return s;
}

// Position, width and size come in world units and are multiplied by kCanvasUnits, which the
// canvas's own scale undoes. A size of 0.22 becomes a 22-unit font in a box 33 high.
void label(gl::World& world, gl::GameObject& canvas, std::string_view text, gl::Vec2 at,
           float width, float size, bool bold, gl::TextAlign align, gl::Color colour) {
  gl::GameObject& o = gl::createUiObject(world, std::string(text), &canvas);
  auto* rect = o.getComponent<gl::UiRect>();
  rect->sizeDelta = gl::Vec2{width, size * 1.5f} * kCanvasUnits;
  rect->setAnchoredPosition(at * kCanvasUnits);
  gl::Text& t = o.addComponent<gl::Text>(text, size * kCanvasUnits, bold);
  t.alignment = align;
  t.wrap = false;
  t.color = colour;
}

}  // namespace

float FitCameraToBox::orthographicSizeFor(const Box& box, float aspect) {
  const gl::Vec2 size = box.size();
  // An orthographic size is half the view's height, so the width is first turned into the height
  // it needs. A 32 by 9 box at 16:9 needs 4.5 for its height but 9 for its width, and 9 is used.
  // The floor of 0.01 keeps a zero aspect from dividing by zero.
  return std::max(size.y * 0.5f, size.x * 0.5f / std::max(aspect, 0.01f));
}

// The aspect is read again on each step, so the framing follows a resized window.
void FitCameraToBox::onFrameStep() {
  gl::Camera* camera = gameObject().getComponent<gl::Camera>();
  if (!camera) return;
  transform().setPosition(box.centre());
  camera->setOrthographicSize(orthographicSizeFor(box, camera->aspect()));
}

void buildGallery(gl::World& world, const art::SpriteAtlas& atlas) {
  const GalleryLayout layout = layoutGallery(atlas);

  gl::GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  camera.setBackgroundColor(kBackground);
  eye.addComponent<FitCameraToBox>().box = layout.bounds;
  // Placed now as well, so a first frame drawn before any step is already framed.
  eye.transform().setPosition(layout.bounds.centre());
  camera.setOrthographicSize(FitCameraToBox::orthographicSizeFor(layout.bounds, 16.0f / 9.0f));

  gl::GameObject& labels = world.createObject("Labels");
  gl::Canvas& canvas = labels.addComponent<gl::Canvas>();
  canvas.mode = gl::CanvasMode::WorldSpace;
  labels.transform().setLocalScale({1.0f / kCanvasUnits, 1.0f / kCanvasUnits});

  // The position given to label is the middle of its box, but titleAt is the left end of the line;
  // moving a 24-wide box right by 12 puts its left edge there.
  for (const GallerySection& s : layout.sections)
    label(world, labels, s.title, s.titleAt + gl::Vec2{12.0f, 0.0f}, 24.0f, 0.45f, true,
          gl::TextAlign::MiddleLeft, kTitle);

  const auto backing = backingSprite();
  gl::GameObject& cells = world.createObject("Cells");
  for (const GalleryCell& c : layout.cells) {
    gl::GameObject& cell = world.createObject(c.name);
    cell.transform().setParent(&cells.transform(), false);
    cell.transform().setPosition(c.cell.centre());
    cell.transform().setLocalScale(c.cell.size());
    auto& back = cell.addComponent<gl::SpriteRenderer>(backing);
    back.setSortingLayer("Floor");
    back.setColor(kBacking);

    gl::GameObject& picture = world.createObject("Sprite");
    // Parented to "Cells" and not to the cell, whose uneven scale would stretch the picture.
    picture.transform().setParent(&cells.transform(), false);
    // spriteAt is where the pivot goes, so a sprite with an off-centre pivot still fills its
    // picture box.
    picture.transform().setPosition(c.spriteAt);
    picture.transform().setLocalScale({c.scale, c.scale});
    picture.addComponent<gl::SpriteRenderer>(atlas.share(c.name));

    label(world, labels, c.label, c.labelCentre, c.cell.size().x, kLabelSize, false,
          gl::TextAlign::MiddleCenter, kLabel);
  }
}

}  // namespace gravelock::gallery
