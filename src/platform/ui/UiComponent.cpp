/*
 * Adds a UiRect at creation, keeping one already there.
 */
#include "platform/ui/UiComponent.h"

#include "platform/runtime/GameObject.h"

namespace gl {

void UiComponent::onCreated() {
  if (!gameObject().getComponent<UiRect>()) gameObject().addComponent<UiRect>();
}

}  // namespace gl
