// Graphic: a UI component that draws in a colour — the base of images and texts — and takes
// the tint of the selectable that uses it as its look.
#pragma once

#include "platform/ui/Palette.h"
#include "platform/ui/UiComponent.h"

namespace gl {

class Graphic : public UiComponent {
 public:
  Color color = Color::white();
  bool raycast = true;

  bool raycastTarget() const override { return raycast; }
  // Set by a Selectable from its state's colour; white otherwise.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // Colour, tint and the canvas groups' alpha together.
  Color drawColor(const UiNode& node) const { return faded(multiply(color, tint_), node.alpha); }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color tint_ = Color::white();
};

}  // namespace gl
