// CanvasGroup: multiplies the alpha of everything under it, and can make it non-interactable
// or let the pointer pass through it.
#pragma once

#include "platform/runtime/Component.h"

namespace gl {

class CanvasGroup final : public Component {
  GL_COMPONENT(CanvasGroup)

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace gl
