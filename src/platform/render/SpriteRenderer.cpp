/*
 * Keeps a list of the enabled sprite renderers, which the sprite pass reads each frame, and
 * assigns the serial that breaks ties in drawing order. Enabling adds a renderer and disabling
 * removes it, both in constant time because each one remembers its own index.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/Log.h"

namespace gl {
namespace {

std::vector<SpriteRenderer*>& registry() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}

uint64_t gNextDrawSerial = 1;

}  // namespace

SpriteRenderer::~SpriteRenderer() {
  assert(registryIndex_ == kNotRegistered && "a renderer is freed while still registered");
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() {
  return registry();
}

std::string_view SpriteRenderer::sortingLayerName() const {
  return kSortingLayers[static_cast<size_t>(sortingLayer_)];
}

void SpriteRenderer::setSortingLayer(std::string_view name) {
  const int index = sortingLayerIndex(name);
  if (index >= 0) {
    sortingLayer_ = index;
    return;
  }
  // Shared by all renderers, so a bad name is logged once however many of them ask for it.
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
  reported.emplace_back(name);
  log("SpriteRenderer: no sorting layer named '" + std::string(name) + "'");
}

void SpriteRenderer::setSortingLayer(int index) {
  if (index >= 0 && index < static_cast<int>(kSortingLayers.size())) sortingLayer_ = index;
}

void SpriteRenderer::onCreated() {
  drawSerial_ = gNextDrawSerial++;
}

void SpriteRenderer::onEnabled() {
  if (registryIndex_ != kNotRegistered) return;
  registryIndex_ = registry().size();
  registry().push_back(this);
}

// Swap-remove: the pass sorts what it draws, so the registry's order does not matter.
void SpriteRenderer::onDisabled() {
  if (registryIndex_ == kNotRegistered) return;
  auto& list = registry();
  SpriteRenderer* last = list.back();
  // Disabling index 1 of 4 moves the renderer at 3 into 1. When this is itself the last, these
  // lines change nothing, and its index is cleared only afterwards.
  list[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  list.pop_back();
  registryIndex_ = kNotRegistered;
}

}  // namespace gl
