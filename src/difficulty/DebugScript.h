// DebugScript: an on-screen panel showing the player model's outputs and the path of its score.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/runtime/World.h"

namespace gl {
class Button;
class Image;
class Text;
}  // namespace gl

namespace gravelock {

class PlayerModel;

class DebugScript : public gl::Component {
  GL_COMPONENT(DebugScript)

  // Found by the tag "PlayerModel" on the first frame (and again while absent).
  gl::Ref<PlayerModel> playermodel;
  gl::Ref<gl::Text> StateValue;
  gl::Ref<gl::Text> State;
  gl::Ref<gl::Text> EnemySpawnAmount;
  gl::Ref<gl::Text> EnemySpeed;
  gl::Ref<gl::Text> EnemyAddAmount;
  gl::Ref<gl::Button> KillAllButton;
  // The screen-space canvas holding everything above; F3 shows and hides it.
  gl::Ref<gl::GameObject> Panel;
  bool Visible = true;

  // The chart keeps the latest evaluations, oldest on the left, over 0..100.
  static constexpr size_t kChartPoints = 24;
  static constexpr std::array<float, 4> kBandLines{90.0f, 60.0f, 40.0f, 20.0f};
  std::array<gl::Ref<gl::Image>, kChartPoints> ChartPoints;

  // Builds the panel under this object unless it already has one.
  void build();
  void KillAll();
  // Where a point of the chart sits in the chart's space for a score, clamped into the chart.
  static float chartHeightOf(float stateValue);

  static constexpr float kChartWidth = 360.0f;
  static constexpr float kChartHeight = 120.0f;
  static constexpr float kPointSize = 8.0f;

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  void findModel();
  void handleKeys();
  void showTexts(const PlayerModel& model);
  void showChart(const PlayerModel& model);

  size_t shownEvaluations_ = static_cast<size_t>(-1);
  bool shownVisible_ = true;
  std::string line_;
  std::string number_;
};

// Adds the debug panel to the current scene, shown at once or only after F3.
void attachDebugPanel(gl::World& world, bool visible);

}  // namespace gravelock
