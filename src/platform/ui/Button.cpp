/*
 * A pointer release over the button and "Submit" share one interactable check before listeners
 * run.
 */
#include "platform/ui/Button.h"

namespace gl {

void Button::press() {
  if (isInteractable()) onClick.invoke();
}

void Button::onPointerUp(const PointerEvent&, bool over) {
  if (over) press();
}

bool Button::onSubmit() {
  press();
  return true;
}

}  // namespace gl
