/*
 * Works out a control's state from its interactable, press, selection and hover flags, and maps
 * that state to a colour. Subclasses use both when drawing and handling input.
 */
#include "platform/ui/Selectable.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"

namespace gl {

Color ColorBlock::of(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted:
      return highlighted;
    case SelectionState::Pressed:
      return pressed;
    case SelectionState::Selected:
      return selected;
    case SelectionState::Disabled:
      return disabled;
    case SelectionState::Normal:
      break;
  }
  return normal;
}

bool Selectable::isInteractable() const {
  return interactable && groupsAllow_ && isActiveAndEnabled();
}

// The order is the priority: a control that is both selected and hovered looks selected, and a
// disabled one ignores the rest.
SelectionState Selectable::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (isPressed()) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::select() {
  if (UiSystem* ui = world().findService<UiSystem>()) ui->setSelected(this);
}

Graphic* Selectable::lookGraphic() const {
  // An explicit target wins over a graphic on the same object.
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Selectable::onDisabled() {
  pressCount_ = 0;
  hovered_ = false;
  // White leaves the graphic's own colour unchanged, so no state tint lingers.
  if (Graphic* g = lookGraphic()) g->setTint(Color::white());
}

}  // namespace gl
