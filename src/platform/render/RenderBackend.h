// RenderBackend: where frames go: a desktop window, an off-screen surface, or nowhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/DrawPass.h"

namespace gl {

class Window;

// The off-screen software surface needs no display (screenshots, tests); none is headless.
class RenderBackend {
 public:
  enum class Kind { Window, Software, None };

  virtual ~RenderBackend() = default;
  virtual Kind kind() const = 0;
  // The size of a frame in pixels; the window's changes when it is resized.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Clears a new frame; the target has no renderer for the headless back end.
  virtual RenderTarget beginFrame(Color background) = 0;
  // Shows the frame (the window) or finishes it (the surface).
  virtual void endFrame() = 0;
  // The frame drawn so far, row by row from the top, 0xAARRGGBB; false when there is none.
  // For the window it is only good between beginFrame and endFrame.
  virtual bool readPixels(std::vector<Rgba>& out) = 0;

  // Saves what readPixels gives as a PNG; logs and returns false when it cannot.
  bool savePng(const std::string& path);

  // The window must outlive the back end.
  static std::unique_ptr<RenderBackend> createWindow(Window& window);
  // nullptr, with a log line, when SDL cannot make the surface or its renderer.
  static std::unique_ptr<RenderBackend> createSoftware(int width, int height);
  static std::unique_ptr<RenderBackend> createNone(int width, int height);
};

}  // namespace gl
