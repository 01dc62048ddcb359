/*
 * Turns strings into textures through two caches, one of open fonts and one of rendered images.
 * TextCache::get finds an image by owner and part, and calls render only when its content or
 * layout differs. Render borrows a font from FontLibrary, which opens it on demand. The caller
 * must run sweep to release images no longer wanted.
 */
#include "platform/ui/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace gl {
namespace {

// Sizes change with the window and with animated scales; beyond this many, the least recently
// used font is closed.
constexpr size_t kMaxOpenFonts = 32;
// Immediate text not drawn for this many frames gives its texture back.
constexpr uint64_t kImmediateKeepFrames = 60;

}  // namespace

void TtfCloser::operator()(TTF_Font* font) const {
  TTF_CloseFont(font);
}
void SdlTextureDestroyer::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

FontLibrary::FontLibrary() {
  fonts_.reserve(kMaxOpenFonts + 1);
}

FontLibrary::~FontLibrary() {
  // Fonts must close before TTF_Quit. Left to the member's own destruction, they would close after
  // it.
  fonts_.clear();
  if (initialised_) TTF_Quit();
}

// The returned font stays owned here and may be closed by a later call that opens another size, so
// use it at once.
TTF_Font* FontLibrary::font(bool bold, int pixelSize) {
  ++uses_;
  for (Entry& e : fonts_)
    if (e.bold == bold && e.size == pixelSize) {
      e.lastUse = uses_;
      return e.font.get();
    }
  // Checked after the search, so fonts already open still serve once a failure has stopped further
  // opening.
  if (failed_) return nullptr;
  if (!initialised_) {
    if (TTF_Init() != 0) {
      log(std::string("UI: SDL_ttf couldn't start (") + TTF_GetError() + "); no text is drawn");
      failed_ = true;
      return nullptr;
    }
    initialised_ = true;
  }
  TTF_Font* f = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
  if (!f) {
    if (!reportedMissing_)
      log(std::string("UI: couldn't open the DejaVu fonts (") + TTF_GetError() +
          "); install fonts-dejavu-core. No text is drawn.");
    reportedMissing_ = true;
    failed_ = true;
    return nullptr;
  }
  if (fonts_.size() >= kMaxOpenFonts) {
    // With 32 open, the one with the smallest use count stamp is closed before the new one is
    // added.
    auto oldest =
        std::min_element(fonts_.begin(), fonts_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    fonts_.erase(oldest);
  }
  fonts_.push_back({bold, pixelSize, uses_, std::unique_ptr<TTF_Font, TtfCloser>(f)});
  return f;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
  entries_.reserve(128);
}

TextCache::~TextCache() = default;

TextImage TextCache::get(ObjectId owner, int part, std::string_view text, int pixelSize, bool bold,
                         int wrapWidth, int hAlign, uint64_t frame) {
  Entry* entry = nullptr;
  Entry* freeEntry = nullptr;
  for (Entry& e : entries_) {
    if (!e.used) {
      // The search goes on past a free slot, since the matching entry may lie further along.
      if (!freeEntry) freeEntry = &e;
      continue;
    }
    if (e.owner == owner && e.part == part) {
      entry = &e;
      break;
    }
  }
  if (!entry) {
    entry = freeEntry ? freeEntry : &entries_.emplace_back();
    entry->used = true;
    entry->owner = owner;
    entry->part = part;
    entry->size = -1;  // forces a render below
  }
  // Stamped even when nothing is rendered, because sweep judges ownerless images by it.
  entry->lastUse = frame;
  if (entry->size != pixelSize || entry->bold != bold || entry->wrap != wrapWidth ||
      entry->align != hAlign || entry->text != text) {
    entry->text.assign(text);
    entry->size = pixelSize;
    entry->bold = bold;
    entry->wrap = wrapWidth;
    entry->align = hAlign;
    render(*entry);
  }
  // The texture remains the cache's, valid until this entry is rendered again or swept.
  return {entry->texture.get(), entry->width, entry->height};
}

void TextCache::render(Entry& e) {
  // Cleared first, so every early return leaves an empty image. As get has already stored the new
  // key, a failed render is not retried until something in the key changes.
  e.texture.reset();
  e.width = e.height = 0;
  if (e.text.empty() || e.size <= 0) return;
  TTF_Font* font = fonts_.font(e.bold, e.size);
  if (!font) return;
  // Alignment is a setting of the font, which entries of different alignments share, so it is set
  // before each render.
  TTF_SetFontWrappedAlign(font, e.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : e.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, e.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(e.wrap));
  if (!surface) return;
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  e.width = surface->w;
  e.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
}

void TextCache::sweep(uint64_t frame) {
  for (Entry& e : entries_) {
    if (!e.used) continue;
    // An ownerless image last used in frame 100 survives frame 160 and goes in frame 161.
    const bool gone =
        e.owner ? Registry::resolve(e.owner) == nullptr : e.lastUse + kImmediateKeepFrames < frame;
    if (!gone) continue;
    // The slot stays in the list for get to reuse.
    e.used = false;
    e.owner = {};
    e.texture.reset();
  }
}

}  // namespace gl
