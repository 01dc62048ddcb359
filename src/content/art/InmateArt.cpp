/*
 * Registers the sprites for inmates, their portraits, loose hands and ground shadows with an art
 * book. The figures are made once from the book's seed, and an id's body sprite and portrait both
 * draw from that one set, so they match. Each registered function draws on a canvas of its own and
 * returns the finished image.
 */
#include <cmath>
#include <memory>
#include <string>

#include "content/art/ArtBook.h"
#include "content/art/Inmates.h"
#include "content/art/SpriteAtlas.h"

namespace gravelock::art {
namespace {

// Indexed by id minus kRegularInmates, so the order must follow the cases in special(): 40 is the
// zombie, 44 the samurai.
constexpr const char* kSpecialNames[] = {"zombie", "cyborg", "gunslinger", "agent", "samurai"};

// Menus show portraits larger than the arena shows a character; 96 pixels frame the head and
// shoulders, drawn with a heavier line so they hold up when a menu scales them.
constexpr int kPortraitSize = 96;
constexpr float kPortraitScale = 2.5f;
constexpr float kPortraitStroke = 1.5f;

// Writes exactly two digits, which works for ids 0 to 99: 7 gives inmate_07, while 43 also gets
// its name, inmate_43_agent.
std::string numbered(const char* prefix, int id) {
  std::string name = prefix;
  name += static_cast<char>('0' + id / 10);
  name += static_cast<char>('0' + id % 10);
  if (id >= kRegularInmates && id < kInmates) {
    name += '_';
    name += kSpecialNames[id - kRegularInmates];
  }
  return name;
}

Image drawPortrait(const Figure& f) {
  const Vec2 head = headCentre(f);
  // Puts the head in the middle of the image. Figures count y upward and pixels downward, hence
  // the plus: a head at y 10 needs its origin at 48 + 25 = 73.
  const Vec2 origin{kPortraitSize * 0.5f - head.x * kPortraitScale,
                    kPortraitSize * 0.5f + head.y * kPortraitScale};
  Canvas cv(kPortraitSize, kPortraitSize, origin, kPortraitScale, kPortraitStroke);
  drawFigure(cv, f);
  Image image = cv.finish(1);
  image.pivot = {0.5f, 0.5f};
  return image;
}

Image shadowImage(float scale, float rx, float ry) {
  // Leaves 3 design pixels round the ellipse and rounds up so the margin isn't cut: the brute's
  // width is 21.5 * 2 * 1.2 = 51.6, so 52.
  const int w = static_cast<int>(std::ceil((rx + 3.0f) * 2.0f * scale));
  const int h = static_cast<int>(std::ceil((ry + 3.0f) * 2.0f * scale));
  Canvas cv(w, h, {static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f}, scale);
  drawShadow(cv, {0.0f, 0.0f}, rx, ry);
  Image image = cv.finish(0);
  image.pixelsPerUnit = kPixelsPerUnit * scale;
  return image;
}

}  // namespace

std::string inmateSpriteName(int id) {
  return numbered("inmate_", id);
}

std::string portraitSpriteName(int id) {
  return numbered("portrait_", id);
}

void addInmateArt(ArtBook& book) {
  // Each function below shares ownership of the array, which keeps it alive as long as one of them
  // exists.
  const auto figures =
      std::make_shared<const std::array<Figure, kInmates>>(inmateFigures(book.seed()));
  for (int id = 0; id < kInmates; ++id) {
    book.add(inmateSpriteName(id), [figures, id](gl::Random&) {
      Canvas cv = figureCanvas();
      drawFigure(cv, (*figures)[static_cast<size_t>(id)]);
      return finishFigure(cv);
    });
    book.add(portraitSpriteName(id), [figures, id](gl::Random&) {
      return drawPortrait((*figures)[static_cast<size_t>(id)]);
    });
  }

  // The fists' sprites, one per `Ethnic` tone, and the greyed pair a dead character shows.
  for (int t = 0; t < 4; ++t) {
    const Ethnic tone = static_cast<Ethnic>(t);
    for (bool dead : {false, true}) {
      std::string name = dead ? "hand_dead_" : "hand_";
      name += ethnicName(tone);
      book.add(name, [tone, dead](gl::Random&) {
        Canvas cv(14, 14, {7.0f, 7.0f});
        const Color skin = skinOf(tone);
        drawHand(cv, {0.0f, 0.0f}, dead ? mixed(skin, Color::hex(0x8E9290), 0.55f) : skin, true);
        return cv.finish(1);
      });
    }
  }

  book.add("shadow", [](gl::Random&) { return shadowImage(1.0f, 17.0f, 6.0f); });
  book.add("shadow_brute", [](gl::Random&) { return shadowImage(1.2f, 18.5f, 6.5f); });
  book.add("shadow_boss", [](gl::Random&) { return shadowImage(2.0f, 19.0f, 6.5f); });
  book.add("shadow_dog", [](gl::Random&) { return shadowImage(1.0f, 21.0f, 5.5f); });
}

}  // namespace gravelock::art
