// Text rendering with SDL2_ttf: the DejaVu fonts by size, and per-renderer caches of rendered
// strings that re-render only when the text or its size, weight, wrap width or alignment change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/Palette.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace gl {

enum class TextAlign : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// 0, 1, 2 for left, centre, right (and for upper, middle, lower).
inline int horizontalPart(TextAlign a) {
  return static_cast<int>(a) % 3;
}
inline int verticalPart(TextAlign a) {
  return static_cast<int>(a) / 3;
}

// What goes behind the letters so they read on any floor.
enum class TextEffect : uint8_t { None, Outline, Shadow };

struct TextStyle {
  float size = 32.0f;  // pixels for immediate text; canvas units on a Text component
  bool bold = false;
  Color color = Color::white();
  TextAlign align = TextAlign::UpperLeft;
  bool wrap = true;  // wrap at the rectangle's width; lines also break at '\n'
  TextEffect effect = TextEffect::Outline;
  Color effectColor = palette::kTextOutline;
};

struct TtfCloser {
  void operator()(TTF_Font* font) const;
};
struct SdlTextureDestroyer {
  void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDestroyer>;

// DejaVu Sans and DejaVu Sans Bold, opened per pixel size on first use. Without the font
// files every text draws as nothing, after one log line.
class FontLibrary {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  TTF_Font* font(bool bold, int pixelSize);

 private:
  struct Entry {
    bool bold;
    int size;
    uint64_t lastUse;
    std::unique_ptr<TTF_Font, TtfCloser> font;
  };
  std::vector<Entry> fonts_;
  uint64_t uses_ = 0;
  bool initialised_ = false;
  bool failed_ = false;
  bool reportedMissing_ = false;
};

// A rendered string: white letters, tinted when drawn, so a change of colour re-renders nothing.
struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  // The image for one part of a component (a label, a drop-down's option), kept while the
  // component lives and re-rendered when what it shows changes. Immediate text has a null
  // owner and its place in the frame's queue as its part.
  TextImage get(ObjectId owner, int part, std::string_view text, int pixelSize, bool bold,
                int wrapWidth, int hAlign, uint64_t frame);
  // Frees the images of components that are gone, and immediate ones unused for a while.
  void sweep(uint64_t frame);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    bool used = false;
    ObjectId owner;
    int part = 0;
    std::string text;
    int size = 0;
    bool bold = false;
    int wrap = 0;
    int align = 0;
    uint64_t lastUse = 0;
    TexturePtr texture;
    int width = 0;
    int height = 0;
  };
  void render(Entry& e);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::vector<Entry> entries_;
};

}  // namespace gl
