// Selectable: the base of the UI's controls — interactable or not, reachable by navigation, and
// drawn in the colour of its state (normal, highlighted, pressed, selected, disabled).
#pragma once

#include <cstdint>

#include "platform/input/Input.h"
#include "platform/math/Vec2.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiComponent.h"

namespace gl {

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

// The tint of each state, multiplied into the target graphic's colour.
struct ColorBlock {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color selected{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

  Color of(SelectionState state) const;
};

// One pointer (the mouse, -1, or a finger by its id) as the UI routes it to a control.
struct PointerEvent {
  static constexpr int64_t kMouse = -1;
  int64_t pointerId = kMouse;
  Vec2 position;           // screen pixels
  Input* input = nullptr;  // null when the world has no input service
};

class Selectable : public UiComponent {
 public:
  bool interactable = true;
  // Reachable by "Horizontal"/"Vertical" navigation, and selected by a click. HUD controls
  // turn it off so the arrow keys and "Submit" stay with gameplay.
  bool navigable = true;
  ColorBlock colors;
  // Tinted by the state; the graphic on the same object when unset.
  Ref<Graphic> targetGraphic;

  SelectionState state() const;
  bool isPressed() const { return pressCount_ > 0; }
  bool isHovered() const { return hovered_; }
  bool isSelected() const { return selected_; }
  // Its own flag, its activity and the canvas groups above it (as of the last layout).
  bool isInteractable() const;
  bool raycastTarget() const override { return true; }
  // Makes this the UI's current selection.
  void select();
  // The graphic the state colours.
  Graphic* lookGraphic() const;

 protected:
  Selectable() = default;
  // A copy keeps what the author set, not the pointer's or the selection's state.
  Selectable(const Selectable& other)
      : UiComponent(other),
        interactable(other.interactable),
        navigable(other.navigable),
        colors(other.colors),
        targetGraphic(other.targetGraphic) {}

  // Called by the UI's event system. A pointer that went down on a control keeps talking to it
  // until it lifts, wherever it moves; `over` says whether it lifted over the control.
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerDrag(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/, bool /*over*/) {}
  // "Submit" while selected; true when the control used it (and it is consumed).
  virtual bool onSubmit() { return false; }
  // A navigation move while selected (+y up); true when the control used it, as a slider does.
  virtual bool onMove(Vec2 /*direction*/) { return false; }
  // "Cancel" while selected; true when used.
  virtual bool onCancel() { return false; }
  void onDisabled() override;

 private:
  friend class UiSystem;
  int pressCount_ = 0;  // pointers holding it down
  bool hovered_ = false;
  bool selected_ = false;
  bool groupsAllow_ = true;
};

}  // namespace gl
