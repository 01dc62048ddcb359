/*
 * Runs the debug panel against a live difficulty model or wave director in a small arena, and
 * reads the panel's texts, chart points and button back after whole frames. Most cases share a
 * fixture that makes the model first and the panel second, then adds a player. An evaluation goes
 * from a time budget and a raised flag, through the model's update, to the texts and the chart.
 * Keys enter as SDL events and take effect in the next frame, so a frame must run between a key
 * press and its check.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StaticVariables.h"
#include "difficulty/DebugScript.h"
#include "difficulty/PlayerModel.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "waves/TinyArena.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::DebugScript;
using gravelock::PlayerModel;
using gravelock::StaticVariables;
using gravelock::WaveManager;

// The event starts zeroed and gets just a type and a scancode, so a check that relied on the key
// symbol or modifiers would need more set here.
void key(gl::Input& input, SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  input.handleEvent(e);
}

// An arena with the model and the panel; a player and a director are added as a test needs.
class DebugScriptTest : public testing::Test {
 protected:
  // The input is attached before the panel exists, and the model is made and tagged before the
  // panel. Both pointers refer to components that live in the arena's world and own nothing.
  DebugScriptTest() {
    input.attach(arena.world, nullptr);
    gl::GameObject& holder = arena.world.createObject("PlayerModel");
    holder.setTag("PlayerModel");
    model = &holder.addComponent<PlayerModel>();
    gravelock::attachDebugPanel(arena.world, true);
    panel = arena.world.findObjectOfType<DebugScript>();
  }

  // The first frames: the model's load, the player's run start and the panel's build.
  void start() {
    // A failed ASSERT in this helper leaves the helper alone and not the test that called it, so a
    // test still runs on after a panel that was not built.
    arena.addPlayer();
    arena.frames(1);
    ASSERT_TRUE(panel->Panel);
  }
  // An evaluation at the next frame, with full health and `timeLeft` seconds left.
  void evaluate(int timeLeft) {
    // The time already played is added so that it cancels out, and the half second absorbs the
    // frame that passes before the evaluation. For 70 the model sees about 70.48 s, which
    // truncates to 70 and scores (100 + 70) / 2 = 85.
    model->timeTotal = static_cast<float>(timeLeft) + 0.5f + model->timePlayed;
    model->CheckState = true;
    arena.frames(1);
  }
  // The release follows the frame, so a second press of the same key counts as a new one; the test
  // that toggles the panel twice depends on it.
  void press(SDL_Scancode code) {
    key(input, code, true);
    arena.frames(1);
    key(input, code, false);
  }

  // An unset reference becomes a marker text, so a missing label fails as a readable mismatch
  // instead of being dereferenced.
  static std::string shown(const gl::Ref<gl::Text>& text) { return text ? text->text() : "<none>"; }

  TinyArena arena;
  gl::Input input;  // goes before the world it is attached to
  PlayerModel* model = nullptr;
  DebugScript* panel = nullptr;
};

TEST_F(DebugScriptTest, TheTextsShowTheModelAfterAnEvaluation) {
  start();
  evaluate(70);  // full health, 70 s left: 85, state two
  // One more frame gives the panel a full update after the evaluation, whichever of the two
  // components updates first.
  arena.frames(1);
  ASSERT_EQ(model->evaluations.size(), 1u);
  EXPECT_EQ(shown(panel->StateValue), "State Value: 85");
  EXPECT_EQ(shown(panel->State), "State: Two (Hard State)");
  EXPECT_EQ(shown(panel->EnemySpeed), "Enemy Speed: 1.1");
  EXPECT_EQ(shown(panel->EnemyAddAmount), "Enemies For Next Area: 1");
  EXPECT_EQ(shown(panel->EnemySpawnAmount),
            "Enemy Spawn Amount: " + std::to_string(model->EnemySpawnAmount));
}

// The outputs are written straight into the model and the static speed with no evaluation, which
// shows that the panel reads them afresh in a frame.
TEST_F(DebugScriptTest, NumbersAreWrittenInTheirShortestForm) {
  start();
  model->StateValue = 47.5f;
  model->StateName = "Three (Flow State)";
  model->EnemySpawnAmount = 12;
  model->EnemyAdd = 3;
  // As a float this is about 1.29999995, so the expected "1.3" holds only if the text uses the
  // fewest digits that identify the value.
  StaticVariables::EnemySpeed = 1.3f;
  arena.frames(1);
  EXPECT_EQ(shown(panel->StateValue), "State Value: 47.5");
  EXPECT_EQ(shown(panel->State), "State: Three (Flow State)");
  EXPECT_EQ(shown(panel->EnemySpawnAmount), "Enemy Spawn Amount: 12");
  EXPECT_EQ(shown(panel->EnemySpeed), "Enemy Speed: 1.3");
  EXPECT_EQ(shown(panel->EnemyAddAmount), "Enemies For Next Area: 3");

  // A whole number must lose its decimal point: "50" and not "50.0".
  model->StateValue = 50.0f;
  arena.frames(1);
  EXPECT_EQ(shown(panel->StateValue), "State Value: 50");
}

TEST_F(DebugScriptTest, F4RaisesCheckStateAsAClearedWaveDoes) {
  model->setEnabled(false);  // so nothing consumes the flag before it is read
  start();
  // These idle frames show that the panel does not raise the flag unasked.
  arena.frames(2);
  EXPECT_FALSE(model->CheckState);
  press(SDL_SCANCODE_F5);
  EXPECT_FALSE(model->CheckState) << "another key evaluates nothing";
  press(SDL_SCANCODE_F4);
  EXPECT_TRUE(model->CheckState);
}

TEST_F(DebugScriptTest, F4MakesTheModelEvaluate) {
  start();
  arena.frames(2);
  EXPECT_TRUE(model->evaluations.empty());
  press(SDL_SCANCODE_F4);
  // The press has run one frame already; this second one lets the model consume the flag even if
  // it updates before the panel.
  arena.frames(1);
  EXPECT_EQ(model->evaluations.size(), 1u);
  EXPECT_FALSE(model->CheckState);
}

TEST_F(DebugScriptTest, F3HidesAndShowsThePanel) {
  start();
  // The pointer is taken once and used through both toggles, so the checks follow one canvas being
  // switched off and on.
  gl::GameObject* canvas = panel->Panel.get();
  EXPECT_TRUE(canvas->activeSelf());
  press(SDL_SCANCODE_F3);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(panel->Visible);
  press(SDL_SCANCODE_F3);
  EXPECT_TRUE(canvas->activeSelf());
  // Still updated after coming back.
  model->StateValue = 61.5f;
  arena.frames(1);
  EXPECT_EQ(shown(panel->StateValue), "State Value: 61.5");
}

TEST(DebugScriptOption, AHiddenPanelWaitsForF3) {
  TinyArena arena;
  gl::Input input;
  input.attach(arena.world, nullptr);
  gravelock::attachDebugPanel(arena.world, false);
  // The panel builds its canvas in the first frame even when it starts hidden, and here it does so
  // with neither a model nor a player in the world.
  arena.frames(1);
  DebugScript* panel = arena.world.findObjectOfType<DebugScript>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Panel);
  EXPECT_FALSE(panel->Panel->activeSelf());
  key(input, SDL_SCANCODE_F3, true);
  arena.frames(1);
  EXPECT_TRUE(panel->Panel->activeSelf());
}

TEST_F(DebugScriptTest, TheChartPlotsEachEvaluationWithoutNewObjects) {
  start();
  arena.frames(1);
  // Counted after the panel is built, so an object created later by plotting would show as a
  // difference.
  const size_t objects = arena.world.objectCount();
  for (const gl::Ref<gl::Image>& point : panel->ChartPoints) {
    ASSERT_TRUE(point);
    // An unused point is hidden by zero alpha and not by a missing object, which is what lets
    // plotting reuse the points.
    EXPECT_EQ(point->color.a, 0.0f) << "nothing is plotted before an evaluation";
  }
  const int timesLeft[] = {70, 0, -60};  // 85, 50, 20 at full health
  for (int t : timesLeft) {
    evaluate(t);
    arena.frames(1);
  }
  ASSERT_EQ(model->evaluations.size(), 3u);
  EXPECT_EQ(arena.world.objectCount(), objects);
  // Three evaluations fill the slots from the front, oldest first: 0 to 2 turn opaque with rising
  // x, and the slots behind them stay transparent.
  for (size_t i = 0; i < DebugScript::kChartPoints; ++i) {
    const gl::Image& point = *panel->ChartPoints[i];
    if (i >= 3) {
      EXPECT_EQ(point.color.a, 0.0f) << i;
      continue;
    }
    EXPECT_EQ(point.color.a, 1.0f) << i;
    const gl::Vec2 at = point.gameObject().getComponent<gl::UiRect>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.y, DebugScript::chartHeightOf(model->evaluations[i].stateValue)) << i;
    if (i > 0) {
      const gl::Image& before = *panel->ChartPoints[i - 1];
      EXPECT_GT(at.x, before.gameObject().getComponent<gl::UiRect>()->anchoredPosition().x);
    }
  }
  EXPECT_FLOAT_EQ(model->evaluations[0].stateValue, 85.0f);
  // Height is linear over 0 to 100, so 85 gives 0.85 of the chart. Scores outside that range are
  // possible and are held at the top or bottom edge.
  EXPECT_FLOAT_EQ(DebugScript::chartHeightOf(85.0f), DebugScript::kChartHeight * 0.85f);
  EXPECT_FLOAT_EQ(DebugScript::chartHeightOf(130.0f), DebugScript::kChartHeight);
  EXPECT_FLOAT_EQ(DebugScript::chartHeightOf(-10.0f), 0.0f);
}

TEST(DebugScriptKillAll, TheButtonKillsEveryEnemyThroughTheDirector) {
  TinyArena arena;
  WaveManager& wm = arena.standard();
  wm.SkipCountdown = true;
  gravelock::attachDebugPanel(arena.world, true);
  ASSERT_GT(arena.runUntilSpawning(), 0);
  // The button is pressed only after spawning has stopped, so no enemy can join the wave between
  // the copy below and the check.
  arena.runUntil([&] { return !wm.spawn; });
  ASSERT_GT(arena.aliveCount(), 0);
  // The kill empties the director's own list, so the references are copied first to ask each enemy
  // afterwards whether it died.
  std::vector<gl::Ref<gravelock::attackPlayer>> spawned(wm.EnemiesSpawned);
  DebugScript* panel = arena.world.findObjectOfType<DebugScript>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->KillAllButton);
  panel->KillAllButton->press();
  EXPECT_TRUE(wm.EnemiesSpawned.empty());
  for (const auto& e : spawned)
    EXPECT_TRUE(e->Dead);
}

}  // namespace
}  // namespace gltest
