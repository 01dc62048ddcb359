// Dropdown: a list of options with one selected; a click or "Submit" opens the list below it,
// and choosing an option (by pointer, or "Vertical" and "Submit") sets the value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/UiEvent.h"

namespace gl {

class Dropdown final : public Selectable {
  GL_COMPONENT(Dropdown)

  Dropdown() = default;
  Dropdown(const Dropdown& other);

  float fontSize = 28.0f;  // canvas units
  Color textColor = Color::white();
  Color boxColor = Color::hex(0x2A2E36);
  Color listColor = Color::hex(0x1E2127, 0.97f);
  Color highlightColor = palette::kAccent;

  UiEvent<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void addOption(std::string_view option);
  void addOptions(std::initializer_list<std::string_view> options);
  // Empties the list; the value is kept as it was.
  void clearOptions();

  int value() const { return value_; }
  // Clamped to the options there are; listeners run when it changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);

  bool isOpen() const { return open_; }
  void show();
  void hide();
  // The option the keyboard points at while open.
  int highlighted() const { return highlighted_; }
  void highlight(int index) { highlighted_ = clampIndex(index); }

  // The open list's rows on screen, laid out below the box.
  ScreenRect optionRect(int index) const;
  // The row under a screen point, or -1.
  int optionAt(Vec2 screen) const;
  void choose(int index);

  void drawUi(UiPainter& painter, const UiNode& node) override;
  // The open list, drawn above every canvas.
  void drawList(UiPainter& painter, float alpha);

 protected:
  void onPointerUp(const PointerEvent& event, bool over) override;
  bool onSubmit() override;
  bool onMove(Vec2 direction) override;
  bool onCancel() override;
  void onDisabled() override;

 private:
  int clampIndex(int index) const;
  std::vector<std::string> options_;
  int value_ = 0;
  bool open_ = false;
  int highlighted_ = 0;
  float pixelScale_ = 1.0f;
};

}  // namespace gl
