/*
 * Keeps a list of options, one chosen index and an open state. Pointer releases and "Submit" open,
 * close or confirm through show, hide and choose, and a chosen row goes on to setValue, which
 * tells listeners only when the index changes. The box is drawn by drawUi and the open rows by
 * drawList, which reuses the pixel scale that drawUi stored, so the box has to be drawn first.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UiPainter.h"

namespace gl {
namespace {

// Text cache parts: the caption, the arrow, then one per option row.
constexpr int kCaptionPart = 0;
constexpr int kArrowPart = 1;
constexpr int kFirstOptionPart = 2;

}  // namespace

// The open state, highlighted row and pixel scale are left out, so a copy starts closed.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      fontSize(other.fontSize),
      textColor(other.textColor),
      boxColor(other.boxColor),
      listColor(other.listColor),
      highlightColor(other.highlightColor),
      onValueChanged(other.onValueChanged),
      options_(other.options_),
      value_(other.value_) {}

void Dropdown::addOption(std::string_view option) {
  options_.emplace_back(option);
}

void Dropdown::addOptions(std::initializer_list<std::string_view> options) {
  for (std::string_view o : options)
    addOption(o);
}

void Dropdown::clearOptions() {
  options_.clear();
  hide();
}

int Dropdown::clampIndex(int index) const {
  // std::clamp needs a lower bound no greater than its upper one, and an empty list would give it
  // 0 and -1.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setValue(int index) {
  index = clampIndex(index);
  // Compared after clamping: with three options and value 2, setValue(9) becomes 2 and stays
  // silent.
  if (index == value_) return;
  value_ = index;
  onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = clampIndex(index);
}

void Dropdown::show() {
  if (options_.empty() || !isInteractable()) return;
  open_ = true;
  highlighted_ = clampIndex(value_);
}

void Dropdown::hide() {
  open_ = false;
}

void Dropdown::choose(int index) {
  // Closed before the value changes, so listeners find the list shut; an index outside the
  // options, such as the -1 from optionAt, only closes it.
  hide();
  if (index >= 0 && index < static_cast<int>(options_.size())) setValue(index);
}

ScreenRect Dropdown::optionRect(int index) const {
  const UiRect* r = gameObject().getComponent<UiRect>();
  if (!r) return {};
  const ScreenRect& box = r->screenRect();
  // Row 0 sits directly under the box: with y 100 and height 40, row 0 starts at 140 and row 1 at
  // 180.
  return {box.x, box.y + box.h * static_cast<float>(index + 1), box.w, box.h};
}

int Dropdown::optionAt(Vec2 screen) const {
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    if (optionRect(i).contains(screen)) return i;
  return -1;
}

void Dropdown::onPointerUp(const PointerEvent&, bool over) {
  if (!over) return;
  if (open_)
    hide();
  else
    show();
}

bool Dropdown::onSubmit() {
  if (open_)
    choose(highlighted_);
  else
    show();
  return true;
}

bool Dropdown::onMove(Vec2 direction) {
  if (!open_) return false;
  // Rows run downwards, so "up" is the previous option.
  if (direction.y != 0.0f) highlighted_ = clampIndex(highlighted_ + (direction.y > 0 ? -1 : 1));
  return true;
}

bool Dropdown::onCancel() {
  if (!open_) return false;
  hide();
  return true;
}

void Dropdown::onDisabled() {
  Selectable::onDisabled();
  hide();
}

void Dropdown::drawUi(UiPainter& painter, const UiNode& node) {
  pixelScale_ = node.frame.scale.y;
  const ScreenRect& r = node.screen;
  const Color look = colors.of(state());
  // The state's alpha goes in here, once for both box and text, and is therefore taken out of the
  // tint below.
  const float alpha = node.alpha * look.a;
  painter.fillRoundedRect(r, 6.0f * pixelScale_,
                          faded(multiply(boxColor, look.withAlpha(1.0f)), alpha));
  TextStyle style;
  style.size = fontSize * pixelScale_;
  style.color = textColor;
  style.align = TextAlign::MiddleLeft;
  style.wrap = false;
  const float pad = 16.0f * pixelScale_;
  const ScreenRect inner{r.x + pad, r.y, r.w - 2 * pad, r.h};
  // The value can lie outside the options, for instance after clearOptions, and then no caption is
  // drawn.
  if (value_ >= 0 && value_ < static_cast<int>(options_.size()))
    painter.drawText(objectId(), kCaptionPart, options_[static_cast<size_t>(value_)], inner, style,
                     alpha);
  style.align = TextAlign::MiddleRight;
  painter.drawText(objectId(), kArrowPart, open_ ? "\u25B2" : "\u25BC", inner, style, alpha);
}

void Dropdown::drawList(UiPainter& painter, float alpha) {
  if (!open_) return;
  TextStyle style;
  style.size = fontSize * pixelScale_;
  style.color = textColor;
  style.align = TextAlign::MiddleLeft;
  style.wrap = false;
  const float pad = 16.0f * pixelScale_;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    const ScreenRect row = optionRect(i);
    const Color fill = i == highlighted_ ? highlightColor : listColor;
    painter.fillRect(row, faded(fill, alpha));
    painter.drawText(objectId(), kFirstOptionPart + i, options_[static_cast<size_t>(i)],
                     {row.x + pad, row.y, row.w - 2 * pad, row.h}, style, alpha);
  }
}

}  // namespace gl
