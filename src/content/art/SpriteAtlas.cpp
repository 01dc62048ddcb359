/*
 * Draws every registered sprite on several threads, packs the images into shared texture pages and
 * builds a name index over them. Entries, images and places share one index until the sprites are
 * sorted by name, so the copying and the sprite set-up must come before that sort. Lookups then
 * search the sorted names and use the position found to pick the sprite.
 */
#include "content/art/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <thread>

#include "content/art/ArtBook.h"

namespace gravelock::art {
namespace {

// Sprite slots start on multiples of four with at least four clear pixels between them, so the
// texture's halved levels (two of them) never mix two sprites in one pixel.
constexpr int kAlign = 4;
constexpr int kGap = 4;

int roundUp(int v, int m) {
  return (v + m - 1) / m * m;
}

// Workers claim entries through the atomic counter, and each writes only the slot it claimed in a
// vector sized beforehand, so no lock is needed and the images keep the order of the entries.
std::vector<Image> runJobs(const ArtBook& book, int threads) {
  const auto& entries = book.entries();
  std::vector<Image> images(entries.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < entries.size(); i = next++) {
      gl::Random random = ArtBook::randomFor(book.seed(), entries[i].name);
      images[i] = entries[i].job(random);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one; 16 cores
  // are capped at 8.
  if (threads <= 0)
    threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too.
  for (int t = 1; t < threads; ++t)
    pool.emplace_back(work);
  work();
  // The workers hold references to this function's locals, so they must end before it returns.
  for (auto& t : pool)
    t.join();
  Canvas::releaseSpareBuffers();
  return images;
}

}  // namespace

// The stream depends on the seed and the name alone, so neither the thread that runs a job nor the
// addition of other sprites changes a picture.
gl::Random ArtBook::randomFor(uint64_t seed, std::string_view name) {
  Fnv1a h;
  h.add(name.data(), name.size());
  return gl::Random(seed * 0x9E3779B97F4A7C15ull ^ h.value());
}

SpriteAtlas::SpriteAtlas(uint64_t seed, int threads) : seed_(seed) {
  ArtBook book(seed);
  addInmateArt(book);
  addEnemyArt(book);
  addWeaponArt(book);
  addEffectArt(book);
  addItemArt(book);
  addTileArt(book);
  addUiArt(book);
  const auto& entries = book.entries();
  std::vector<Image> images = runJobs(book, threads);

  // Shelf packing, tallest first; ties by name, so the layout depends on the sprites alone.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (images[a].height != images[b].height) return images[a].height > images[b].height;
    if (images[a].width != images[b].width) return images[a].width > images[b].width;
    return entries[a].name < entries[b].name;
  });

  struct Place {
    int page = 0, x = 0, y = 0;
  };
  std::vector<Place> places(entries.size());
  std::vector<int> pageHeights{0};
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    const Image& img = images[i];
    assert(img.width + kGap <= kPageSize && img.height + kGap <= kPageSize);
    // The gap goes on the right and bottom: an image 50 wide takes a slot of 56. As all slot sizes
    // are multiples of four, so are all positions.
    const int w = roundUp(img.width + kGap, kAlign), h = roundUp(img.height + kGap, kAlign);
    if (x + w > kPageSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // This test follows the shelf change because the new y may leave too little height, in which
    // case the sprite opens a new page.
    if (y + h > kPageSize) {
      pageHeights.push_back(0);
      x = y = shelf = 0;
    }
    places[i] = {static_cast<int>(pageHeights.size()) - 1, x, y};
    x += w;
    shelf = std::max(shelf, h);
    pageHeights.back() = std::max(pageHeights.back(), y + h);
  }

  std::vector<std::vector<gl::Rgba>> pixels;
  for (int& h : pageHeights) {
    // A page keeps only the height it used, so 1000 rows become 1008.
    h = roundUp(h, 16);
    pixels.emplace_back(static_cast<size_t>(kPageSize * h), 0u);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Image& img = images[i];
    const Place& p = places[i];
    auto& dst = pixels[static_cast<size_t>(p.page)];
    for (int row = 0; row < img.height; ++row)
      std::copy_n(img.pixels.begin() + static_cast<ptrdiff_t>(row * img.width), img.width,
                  dst.begin() + static_cast<ptrdiff_t>((p.y + row) * kPageSize + p.x));
  }
  for (size_t k = 0; k < pixels.size(); ++k)
    pages_.push_back(
        std::make_shared<gl::Texture>(kPageSize, pageHeights[k], std::move(pixels[k])));

  for (size_t i = 0; i < entries.size(); ++i) {
    auto sprite = std::make_shared<gl::Sprite>();
    sprite->name = entries[i].name;
    sprite->texture = pages_[static_cast<size_t>(places[i].page)];
    sprite->x = places[i].x;
    sprite->y = places[i].y;
    sprite->width = images[i].width;
    sprite->height = images[i].height;
    sprite->pivot = images[i].pivot;
    sprite->pixelsPerUnit = images[i].pixelsPerUnit;
    sprites_.push_back(std::move(sprite));
  }
  std::sort(sprites_.begin(), sprites_.end(),
            [](const auto& a, const auto& b) { return a->name < b->name; });
  // Equal names are neighbours after the sort, so comparing each with the one before finds any
  // duplicate.
  for (size_t i = 0; i < sprites_.size(); ++i) {
    assert(i == 0 || sprites_[i - 1]->name != sprites_[i]->name);
    names_.push_back(sprites_[i]->name);
  }
}

// The atlas keeps its own reference to the sprite, so the plain pointer stays valid while the
// atlas lives.
const gl::Sprite* SpriteAtlas::find(std::string_view name) const {
  return share(name).get();
}

std::shared_ptr<const gl::Sprite> SpriteAtlas::share(std::string_view name) const {
  auto it = std::lower_bound(names_.begin(), names_.end(), name,
                             [](const std::string& a, std::string_view b) { return a < b; });
  // lower_bound gives the first name not less than the one sought, which may be a different name.
  if (it == names_.end() || *it != name) return nullptr;
  return sprites_[static_cast<size_t>(it - names_.begin())];
}

}  // namespace gravelock::art
