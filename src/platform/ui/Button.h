// Button: a control that runs its click listeners when a pointer clicks or taps it, or
// "Submit" is pressed while it is selected — only while it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gl {

class Button : public Selectable {
  GL_COMPONENT(Button)

  Button() = default;
  Button(const Button&) = default;

  UiEvent<> onClick;

  // Clicks it as the pointer and "Submit" do; nothing happens while it is not interactable.
  void press();

 protected:
  void onPointerUp(const PointerEvent& event, bool over) override;
  bool onSubmit() override;
};

}  // namespace gl
