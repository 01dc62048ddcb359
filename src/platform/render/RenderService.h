// RenderService: draws each frame through its back end, pass by pass in draw order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/SpritePass.h"
#include "platform/runtime/Service.h"

namespace gl {

class Camera;

// The frame is cleared to the camera's background, then the world's sprites draw (order 0),
// then the UI canvases (100 and above).
class RenderService final : public Service {
 public:
  explicit RenderService(std::unique_ptr<RenderBackend> backend);
  ~RenderService() override;
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  RenderBackend& backend() { return *backend_; }
  int width() const { return backend_->width(); }
  int height() const { return backend_->height(); }

  // Passes are not owned; equal orders draw in the order they were added.
  void addPass(DrawPass& pass);
  void removePass(DrawPass& pass);
  SpritePass& spritePass() { return sprites_; }

  // Saves the next frame drawn as a PNG, just before it is shown.
  void requestScreenshot(std::string path);
  // Whether the last requested screenshot was saved; empty while one is pending or before any.
  std::optional<bool> screenshotSaved() const { return screenshotSaved_; }

  // Cameras learn the size of the frame before the steps that read it, and again before drawing.
  void readInput(World& world) override;
  void render(World& world) override;

 private:
  void syncCameras(World& world);

  std::unique_ptr<RenderBackend> backend_;
  SpritePass sprites_;
  std::vector<DrawPass*> passes_;
  std::vector<Camera*> cameras_;
  std::string screenshotPath_;
  bool screenshotPending_ = false;
  std::optional<bool> screenshotSaved_;
};

}  // namespace gl
