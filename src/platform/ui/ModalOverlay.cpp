/*
 * Pushes an input overlay when enabled and pops that same scope when disabled, but only if one was
 * pushed.
 */
#include "platform/ui/ModalOverlay.h"

#include "platform/runtime/World.h"

namespace gl {

void ModalOverlay::onEnabled() {
  if (Input* input = world().findService<Input>()) scope_ = input->pushOverlay();
}

void ModalOverlay::onDisabled() {
  if (Input* input = world().findService<Input>(); input && open()) input->popOverlay(scope_);
  scope_ = kGameplay;
}

}  // namespace gl
