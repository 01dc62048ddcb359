// ModalOverlay: marks a UI tree (a menu, the store, the pause panel, a dialog) that takes all
// input while it is active: gameplay and the UI outside it get none.
#pragma once

#include "platform/input/Input.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gl {

class Selectable;

class ModalOverlay final : public Component {
  GL_COMPONENT(ModalOverlay)

  ModalOverlay() = default;
  // A copy opens its own layer when it is enabled.
  ModalOverlay(const ModalOverlay& other) : Component(other), firstSelected(other.firstSelected) {}

  // Selected when the overlay takes over, unless the selection is already inside it.
  Ref<Selectable> firstSelected;

  InputScope scope() const { return scope_; }
  bool open() const { return scope_ != kGameplay; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  InputScope scope_ = kGameplay;
};

}  // namespace gl
