#include "content/gallery/GalleryLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "content/art/SpriteAtlas.h"

namespace gravelock::gallery {
namespace {

struct SectionRule {
  std::string_view title;
  std::initializer_list<std::string_view> prefixes;
};

// In the order they are shown; a name goes to the first section with a prefix it starts with.
const std::array<SectionRule, 13> kSections = {{
    {"Inmates", {"inmate_"}},
    {"Portraits", {"portrait_"}},
    {"Guards, police and the warden", {"guard", "riot", "captain", "swat", "sniper", "warden"}},
    {"Dogs and zombies", {"dog", "zombie"}},
    {"Brutes and bosses", {"brute_", "boss_0", "boss_1", "boss_2", "boss_3"}},
    {"Hands and shadows", {"hand_", "shadow"}},
    {"Weapons in hand", {"weapon_"}},
    {"HUD icons", {"icon_", "boss_icon"}},
    {"Bullets, casings and flashes", {"bullet_", "casing_", "grenade", "muzzle_", "aim_"}},
    {"Impacts, blood and smoke", {"impact_", "blood_", "smoke_"}},
    {"Floor items", {"pickup_", "coin"}},
    {"Tiles", {"floor_", "wall_", "door_", "roof_"}},
    {"Interface", {"ui_", "killstreak_"}},
}};
constexpr std::string_view kOther = "Other";

constexpr float kGap = 0.12f;
constexpr float kTitleLine = 0.75f;
constexpr float kLabelLine = kLabelSize * 1.5f;
// Between a picture and its label, so a sprite that fills its height keeps clear of the text.
constexpr float kLabelGap = 0.08f;
constexpr float kColumnGap = 0.8f;
constexpr float kMargin = 0.5f;

// Room for a label: DejaVu Sans averages a little over half an em a character, more for the
// digits and underscores sprite names are full of.
float labelWidth(std::string_view label) {
  return static_cast<float>(label.size()) * 0.6f * kLabelSize;
}

std::string scaledLabel(std::string_view name, float scale) {
  std::string label(name);
  if (scale != 1.0f)
    label += " (" + std::to_string(static_cast<int>(std::lround(scale * 100))) + "%)";
  return label;
}

// A section laid out with its top-left corner at the origin, growing down.
struct Block {
  GallerySection section;
  std::vector<GalleryCell> cells;
  float width = 0.0f;
  float height = 0.0f;

  void moveBy(gl::Vec2 d) {
    section.titleAt += d;
    for (GalleryCell& c : cells) {
      c.cell = {c.cell.min + d, c.cell.max + d};
      c.picture = {c.picture.min + d, c.picture.max + d};
      c.spriteAt += d;
      c.labelCentre += d;
    }
  }
};

Block layoutSection(std::string_view title, const std::vector<const gl::Sprite*>& members,
                    float rowWidth) {
  Block b;
  b.section = {std::string(title), {0.0f, -kTitleLine * 0.5f}};
  float y = -kTitleLine;
  size_t first = 0;
  while (first < members.size()) {
    struct Pending {
      const gl::Sprite* sprite;
      float scale, width;
    };
    std::vector<Pending> row;
    float x = 0.0f, rowPicture = 0.0f;
    for (size_t i = first; i < members.size(); ++i) {
      const gl::Sprite& s = *members[i];
      const gl::Vec2 size = s.worldSize();
      const float largest = std::max(size.x, size.y);
      const float scale =
          largest <= kSmallSpriteSize ? 2.0f : std::min(1.0f, kMaxSpriteSize / largest);
      const float width = std::max({size.x * scale, labelWidth(scaledLabel(s.name, scale)), 1.0f}) +
                          2.0f * kPadding;
      if (!row.empty() && x + width > rowWidth) break;
      row.push_back({&s, scale, width});
      rowPicture = std::max(rowPicture, size.y * scale);
      x += width + kGap;
    }
    const float rowHeight = rowPicture + kLabelGap + kLabelLine + 2.0f * kPadding;
    x = 0.0f;
    for (const Pending& p : row) {
      GalleryCell c;
      c.name = p.sprite->name;
      c.label = scaledLabel(c.name, p.scale);
      c.scale = p.scale;
      c.cell = {{x, y - rowHeight}, {x + p.width, y}};
      const gl::Vec2 drawn = p.sprite->worldSize() * p.scale;
      // Pictures stand on a common line above the labels, centred across their cells.
      const float baseline = y - rowHeight + kPadding + kLabelLine + kLabelGap;
      const float left = x + (p.width - drawn.x) * 0.5f;
      c.picture = {{left, baseline}, {left + drawn.x, baseline + drawn.y}};
      c.spriteAt =
          c.picture.min + gl::Vec2{p.sprite->pivot.x * drawn.x, p.sprite->pivot.y * drawn.y};
      c.labelCentre = {x + p.width * 0.5f, y - rowHeight + kPadding + kLabelLine * 0.5f};
      b.cells.push_back(std::move(c));
      x += p.width + kGap;
    }
    b.width = std::max(b.width, x - kGap);
    y -= rowHeight + kGap;
    first += row.size();
  }
  b.height = -y;
  return b;
}

struct Group {
  std::string_view title;
  std::vector<const gl::Sprite*> members;
};

// The atlas's sprites by section, in the sections' order; empty sections left out.
std::vector<Group> groups(const art::SpriteAtlas& atlas) {
  std::vector<Group> out;
  for (const SectionRule& rule : kSections)
    out.push_back({rule.title, {}});
  out.push_back({kOther, {}});
  for (const std::string& name : atlas.names()) {
    const std::string_view section = sectionOf(name);
    for (Group& g : out)
      if (g.title == section) g.members.push_back(atlas.find(name));
  }
  std::erase_if(out, [](const Group& g) { return g.members.empty(); });
  return out;
}

std::vector<Block> layoutSections(const std::vector<Group>& sections, float rowWidth) {
  std::vector<Block> blocks;
  for (const Group& g : sections)
    blocks.push_back(layoutSection(g.title, g.members, rowWidth));
  return blocks;
}

// Sections in order down each column in turn; a column takes sections until the next would take
// it past the height each column would have if they shared the total evenly, then the target
// grows until the sections fit the columns.
GalleryLayout arrange(std::vector<Block> blocks, int columns) {
  float total = 0.0f, tallest = 0.0f;
  for (const Block& b : blocks) {
    total += b.height;
    tallest = std::max(tallest, b.height);
  }
  std::vector<int> columnOf(blocks.size());
  for (float target = std::max(tallest, total / static_cast<float>(columns));; target *= 1.02f) {
    int column = 0;
    float used = 0.0f;
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (used > 0.0f && used + blocks[i].height > target) {
        ++column;
        used = 0.0f;
      }
      columnOf[i] = column;
      used += blocks[i].height;
    }
    if (column < columns) break;
  }

  GalleryLayout layout;
  float x = 0.0f, y = 0.0f, width = 0.0f, bottom = 0.0f;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0 && columnOf[i] != columnOf[i - 1]) {
      x += width + kColumnGap;
      y = 0.0f;
      width = 0.0f;
    }
    Block& b = blocks[i];
    b.moveBy({x, y});
    y -= b.height;
    width = std::max(width, b.width);
    bottom = std::min(bottom, y);
    layout.sections.push_back(b.section);
    for (GalleryCell& c : b.cells)
      layout.cells.push_back(std::move(c));
  }
  layout.bounds = {{-kMargin, bottom - kMargin}, {x + width + kMargin, kMargin}};
  return layout;
}

}  // namespace

std::string_view sectionOf(std::string_view spriteName) {
  for (const SectionRule& rule : kSections)
    for (std::string_view prefix : rule.prefixes)
      if (spriteName.substr(0, prefix.size()) == prefix) return rule.title;
  return kOther;
}

GalleryLayout layoutGalleryAt(const art::SpriteAtlas& atlas, float rowWidth, int columns) {
  return arrange(layoutSections(groups(atlas), rowWidth), std::max(1, columns));
}

GalleryLayout layoutGallery(const art::SpriteAtlas& atlas, float aspect) {
  const std::vector<Group> sections = groups(atlas);
  GalleryLayout best;
  float bestFit = 0.0f;
  for (int columns = 1; columns <= 4; ++columns)
    for (float width = 12.0f; width <= 120.0f; width += 1.0f) {
      GalleryLayout candidate = arrange(layoutSections(sections, width), columns);
      const gl::Vec2 size = candidate.bounds.size();
      // How large a unit is on a screen of this aspect, one unit high: bigger is better.
      const float fit = std::min(aspect / size.x, 1.0f / size.y);
      if (fit > bestFit) {
        bestFit = fit;
        best = std::move(candidate);
      }
    }
  return best;
}

}  // namespace gravelock::gallery
