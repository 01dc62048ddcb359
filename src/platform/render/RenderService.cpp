/*
 * Runs one frame: sizes the cameras, clears the target to the main camera's background, draws the
 * passes in order, saves a screenshot if one is waiting, and ends the frame. The pass list holds
 * plain pointers kept sorted on insertion, so rendering just walks it.
 */
#include "platform/render/RenderService.h"

#include <algorithm>
#include <cassert>

#include "platform/render/Camera.h"

namespace gl {

RenderService::RenderService(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)) {
  assert(backend_);
  passes_.push_back(&sprites_);
}

RenderService::~RenderService() = default;

void RenderService::addPass(DrawPass& pass) {
  if (std::find(passes_.begin(), passes_.end(), &pass) != passes_.end()) return;
  // upper_bound lands after equal orders: with 0, 100, 100 in the list, another 100 goes last and
  // a 50 goes second.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), pass.drawOrder(),
                             [](int order, const DrawPass* p) { return order < p->drawOrder(); });
  passes_.insert(at, &pass);
}

void RenderService::removePass(DrawPass& pass) {
  std::erase(passes_, &pass);
}

void RenderService::requestScreenshot(std::string path) {
  screenshotPath_ = std::move(path);
  screenshotPending_ = true;
  screenshotSaved_.reset();
}

void RenderService::syncCameras(World& world) {
  cameras_.clear();
  Camera::camerasOf(world, cameras_);
  for (Camera* c : cameras_)
    c->setPixelSize(backend_->width(), backend_->height());
}

void RenderService::readInput(World& world) {
  syncCameras(world);
}

void RenderService::render(World& world) {
  syncCameras(world);
  const Camera* camera = Camera::main(world);
  RenderTarget target = backend_->beginFrame(camera ? camera->backgroundColor() : Color::black());
  // Headless: nothing to draw onto, so the passes cost nothing.
  if (target.renderer)
    for (DrawPass* pass : passes_)
      pass->draw(world, target);
  // Must come before endFrame, since a window's pixels can't be relied on once shown. The flag is
  // cleared first, so a failed save isn't retried.
  if (screenshotPending_) {
    screenshotPending_ = false;
    screenshotSaved_ = backend_->savePng(screenshotPath_);
  }
  backend_->endFrame();
}

}  // namespace gl
