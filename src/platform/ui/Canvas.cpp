#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/World.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace gl {

float Canvas::scaleFor(float screenWidth, float screenHeight) const {
  const float byWidth = screenWidth / std::max(1.0f, referenceSize.x);
  const float byHeight = screenHeight / std::max(1.0f, referenceSize.y);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blended in log space, so halving one side and doubling the other keeps the scale at 1.
  return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

void Canvas::onEnabled() {
  if (UiSystem* ui = world().findService<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisabled() {
  if (UiSystem* ui = world().findService<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace gl
