// UiComponent: the base of everything the UI lays out, draws and routes pointers to, and the
// laid-out node the UI hands each one.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/UiRect.h"

namespace gl {

class GameObject;
class Input;
class UiPainter;

// One element of a canvas as the last layout found it.
struct UiNode {
  GameObject* object = nullptr;
  UiRect* rect = nullptr;  // null for a plain object, which fills its parent
  UiFrame frame;           // the element's own space to the screen
  LocalRect local;
  ScreenRect screen;
  float alpha = 1.0f;          // the product of the canvas groups' alphas above it
  bool interactable = true;    // no canvas group above forbids interaction
  bool blocksRaycasts = true;  // no canvas group above lets the pointer through
  bool inModal = true;         // under the overlay that owns this frame's input, or none is open
  int parent = -1;             // index of the parent's node; -1 for a canvas
};

class UiComponent : public Component {
 public:
  // Drawn in tree order, parents before children, later siblings on top.
  virtual void drawUi(UiPainter& /*painter*/, const UiNode& /*node*/) {}
  // Whether a pointer over it stops there (and counts as over the UI).
  virtual bool raycastTarget() const { return false; }
  // Hidden components neither draw nor take the pointer (touch controls hide off touch).
  virtual bool visibleWith(const Input* /*input*/) const { return true; }

 protected:
  UiComponent() = default;
  UiComponent(const UiComponent&) = default;
  // Gives the object a UiRect if it has none; overrides call this first.
  void onCreated() override;
};

}  // namespace gl
