/*
 * Builds a panel in code and fills it from the player model. The first frame creates the widgets
 * and looks for the model; each later frame reads the keys, applies a visibility change, then
 * refreshes the texts and the chart. Data flows mostly one way, from PlayerModel's fields and its
 * evaluations list to the widgets. The panel acts on the game in two places: F4 raises the model's
 * CheckState, and the button asks the wave manager to kill all enemies.
 */
#include "difficulty/DebugScript.h"

#include <SDL.h>

#include <algorithm>

#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "platform/input/Input.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

constexpr float kPanelWidth = 400.0f;
constexpr float kPanelHeight = 460.0f;
constexpr float kMargin = 20.0f;
constexpr float kChartTop = 220.0f;

// A child placed by its top-left corner, y down from the parent's top.
gl::GameObject& placeTopLeft(gl::World& w, const char* name, gl::GameObject& parent, float x,
                             float y, float width, float height) {
  // Anchor and pivot sit at the parent's top-left corner, where the layout's y points up, so the
  // downward y is negated.
  gl::GameObject& o = gl::createUiObject(w, name, &parent);
  auto* r = o.getComponent<gl::UiRect>();
  r->anchorMin = r->anchorMax = r->pivot = {0.0f, 1.0f};
  r->sizeDelta = {width, height};
  r->setAnchoredPosition({x, -y});
  return o;
}

// A child of the chart placed by its bottom-left corner in chart units, y up.
gl::Image& chartRect(gl::World& w, const char* name, gl::GameObject& chart, float x, float y,
                     float width, float height, gl::Color color) {
  gl::GameObject& o = gl::createUiObject(w, name, &chart);
  auto* r = o.getComponent<gl::UiRect>();
  r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.0f};
  r->sizeDelta = {width, height};
  r->setAnchoredPosition({x, y});
  gl::Image& image = o.addComponent<gl::Image>(color);
  // Chart pieces are display only and take no pointer hits.
  image.raycast = false;
  return image;
}

gl::Text& label(gl::World& w, gl::GameObject& parent, const char* name, float y, float size,
                bool bold) {
  // The width is 400 less a 20 margin on both sides, so 360, the same as the chart; the height
  // leaves 8 units beyond the font size.
  gl::Text& t = placeTopLeft(w, name, parent, kMargin, y, kPanelWidth - 2 * kMargin, size + 8)
                    .addComponent<gl::Text>("", size, bold);
  t.wrap = false;
  return t;
}

// The five bands from the top (state one) down (state five), faint so the points stand out.
constexpr std::array<gl::Color, 5> kBandColors{
    gl::Color::hex(0xD93636, 0.30f), gl::Color::hex(0xE8792B, 0.30f),
    gl::Color::hex(0x52B36B, 0.30f), gl::Color::hex(0x3D8BD9, 0.30f),
    gl::Color::hex(0x7FC8F0, 0.30f)};

}  // namespace

float DebugScript::chartHeightOf(float stateValue) {
  // Maps 0..100 onto the 120 unit chart: 45 gives 54, while -10 gives 0 and 130 gives 120.
  return std::clamp(stateValue, 0.0f, 100.0f) / 100.0f * kChartHeight;
}

void DebugScript::build() {
  // A second call while the panel exists returns here, so the widgets are not duplicated.
  if (Panel) return;
  gl::World& w = world();

  gl::GameObject& canvasObject = w.createObject("DebugCanvas");
  canvasObject.transform().setParent(&transform(), false);
  gl::Canvas& canvas = canvasObject.addComponent<gl::Canvas>();
  canvas.sortingOrder = 90;
  Panel = canvasObject;

  gl::GameObject& back = gl::createUiObject(w, "Background", &canvasObject);
  back.getComponent<gl::UiRect>()->anchorAt({1.0f, 1.0f}, {-kMargin, -kMargin},
                                            {kPanelWidth, kPanelHeight});
  back.addComponent<gl::Image>(gl::palette::kPanel).cornerRadius = 8.0f;

  label(w, back, "Title", 10.0f, 24.0f, true).setText("Player Model");
  // These rows start empty and showTexts fills them once a model is found. They are 32 units
  // apart, and the last one at 173 ends at 203, above the chart at 220.
  StateValue = label(w, back, "StateValue", 45.0f, 22.0f, false);
  State = label(w, back, "State", 77.0f, 22.0f, false);
  EnemySpawnAmount = label(w, back, "EnemySpawnAmount", 109.0f, 22.0f, false);
  EnemySpeed = label(w, back, "EnemySpeed", 141.0f, 22.0f, false);
  EnemyAddAmount = label(w, back, "EnemyAddAmount", 173.0f, 22.0f, false);

  gl::GameObject& chart =
      placeTopLeft(w, "Chart", back, kMargin, kChartTop, kChartWidth, kChartHeight);
  chart.addComponent<gl::Image>(gl::Color::hex(0x0B0C0F, 0.8f)).raycast = false;
  float top = 100.0f;
  // Each band runs from the previous line down to its own; the fifth has no line and ends at 0.
  // The first spans 100 to 90, so it starts at height 108 and is 12 high; the second spans 90 to
  // 60, from 72 and 36 high.
  for (size_t band = 0; band < kBandColors.size(); ++band) {
    const float bottom = band < kBandLines.size() ? kBandLines[band] : 0.0f;
    chartRect(w, "Band", chart, 0.0f, chartHeightOf(bottom), kChartWidth,
              chartHeightOf(top) - chartHeightOf(bottom), kBandColors[band]);
    top = bottom;
  }
  // Each line is 2 units thick and starts 1 below its value, so it is centred on the bound.
  for (float line : kBandLines)
    chartRect(w, "BandLine", chart, 0.0f, chartHeightOf(line) - 1.0f, kChartWidth, 2.0f,
              gl::Color::hex(0xFFFFFF, 0.45f));
  // All points are made once and stay transparent until showChart has a score for them, so later
  // evaluations need no new objects.
  for (auto& point : ChartPoints) {
    gl::Image& image =
        chartRect(w, "Point", chart, 0.0f, 0.0f, kPointSize, kPointSize, gl::Color::clear());
    // A centred pivot makes the anchored position the middle of the square, so a score is marked
    // by its centre.
    image.gameObject().getComponent<gl::UiRect>()->pivot = {0.5f, 0.5f};
    point = image;
  }

  // The button starts at 220 + 120 + 15 = 355 and ends at 405, which leaves room for the key hints
  // at 418.
  gl::GameObject& buttonObject = placeTopLeft(w, "KillAll", back, kMargin,
                                              kChartTop + kChartHeight + 15.0f, kChartWidth, 50.0f);
  gl::Image& face = buttonObject.addComponent<gl::Image>(gl::palette::kDanger);
  face.cornerRadius = 6.0f;
  gl::Button& button = buttonObject.addComponent<gl::Button>();
  button.targetGraphic = face;
  button.onClick.addListener(*this, &DebugScript::KillAll);
  KillAllButton = button;
  gl::GameObject& caption = gl::createUiObject(w, "Text", &buttonObject);
  caption.getComponent<gl::UiRect>()->stretch();
  gl::Text& captionText = caption.addComponent<gl::Text>("Kill all", 24.0f, true);
  captionText.alignment = gl::TextAlign::MiddleCenter;
  captionText.wrap = false;

  label(w, back, "Keys", kChartTop + kChartHeight + 78.0f, 18.0f, false)
      .setText("F3 show/hide   F4 evaluate now");

  // Recorded as already applied, so onFrameStep touches the panel only after Visible changes.
  shownVisible_ = Visible;
  canvasObject.setActive(Visible);
}

void DebugScript::KillAll() {
  // Without a current wave manager the button does nothing.
  if (WaveManager* wm = WaveManager::WM.get()) wm->KillAllEnemies();
}

void DebugScript::findModel() {
  // The tagged object is preferred. If there is none, or it carries no PlayerModel, the model that
  // last registered itself in PM is used.
  if (gl::GameObject* holder = world().findWithTag("PlayerModel"))
    playermodel = holder->getComponent<PlayerModel>();
  if (!playermodel) playermodel = PlayerModel::PM;
}

void DebugScript::onFirstFrame() {
  build();
  findModel();
}

void DebugScript::handleKeys() {
  const gl::Input* input = world().findService<gl::Input>();
  if (!input) return;
  // Only the flag flips here; onFrameStep compares it with shownVisible_ and switches the panel in
  // the same frame.
  if (input->keyPressed(SDL_SCANCODE_F3)) Visible = !Visible;
  // As a cleared wave does: the model evaluates at its next frame step.
  if (input->keyPressed(SDL_SCANCODE_F4))
    if (PlayerModel* model = playermodel.get()) model->CheckState = true;
}

void DebugScript::showTexts(const PlayerModel& model) {
  // The member strings are refilled for each row, so their buffers are reused from frame to frame.
  const auto show = [this](const gl::Ref<gl::Text>& text, const char* prefix, float value) {
    if (gl::Text* t = text.get()) {
      gl::formatFloat(number_, value);
      line_.assign(prefix);
      line_ += number_;
      t->setText(line_);
    }
  };
  show(StateValue, "State Value: ", model.StateValue);
  if (gl::Text* t = State.get()) {
    line_.assign("State: ");
    line_ += model.StateName;
    t->setText(line_);
  }
  show(EnemySpawnAmount, "Enemy Spawn Amount: ", static_cast<float>(model.EnemySpawnAmount));
  show(EnemySpeed, "Enemy Speed: ", StaticVariables::EnemySpeed);
  show(EnemyAddAmount, "Enemies For Next Area: ", static_cast<float>(model.EnemyAdd));
}

void DebugScript::showChart(const PlayerModel& model) {
  const size_t total = model.evaluations.size();
  // The model only appends evaluations, so an unchanged count means nothing new to draw. The
  // counter starts at the largest size_t, which lets the first call through even with no
  // evaluations.
  if (total == shownEvaluations_) return;
  shownEvaluations_ = total;
  const size_t shown = std::min(total, kChartPoints);
  // With 30 evaluations the chart shows 24, starting at index 6; with 3 it starts at 0 and the
  // other 21 points stay clear.
  const size_t first = total - shown;
  const float step = kChartWidth / static_cast<float>(kChartPoints);
  for (size_t i = 0; i < kChartPoints; ++i) {
    gl::Image* point = ChartPoints[i].get();
    if (!point) continue;
    if (i >= shown) {
      point->color = gl::Color::clear();
      continue;
    }
    const float value = model.evaluations[first + i].stateValue;
    point->color = gl::Color::white();
    // Points stand in the middle of 15 unit columns: the first at 7.5, the last at 352.5, so an 8
    // unit square stays inside the width.
    point->gameObject().getComponent<gl::UiRect>()->setAnchoredPosition(
        {(static_cast<float>(i) + 0.5f) * step, chartHeightOf(value)});
  }
}

void DebugScript::onFrameStep() {
  handleKeys();
  if (Visible != shownVisible_) {
    shownVisible_ = Visible;
    // Only the child canvas is switched off. This component stays active and can still see the F3
    // press that brings the panel back.
    if (gl::GameObject* panel = Panel.get()) panel->setActive(Visible);
  }
  // Retried each frame until a model turns up, since the panel may exist before it does.
  if (!playermodel) findModel();
  const PlayerModel* model = playermodel.get();
  if (!model) return;
  showTexts(*model);
  showChart(*model);
}

void attachDebugPanel(gl::World& world, bool visible) {
  gl::GameObject& holder = world.createObject("DebugPanel");
  // Visible is set ahead of the first frame, when build() reads it to decide whether the canvas
  // starts active.
  holder.addComponent<DebugScript>().Visible = visible;
}

}  // namespace gravelock
