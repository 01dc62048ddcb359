#include "frontend/levelload.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"
#include "platform/prefs/Preferences.h"

namespace gravelock {
namespace {

// What the hold before the load shows of the bar; the load itself reports 0.9 once built.
constexpr float kHoldShare = 0.6f;

}  // namespace

void levelload::onCreated() {
  LTL = world().hasPrefs() ? world().prefs().getString(PrefKeys::LevelToLoad) : std::string();
}

void levelload::onFirstFrame() {
  startedAt_ = world().time().unscaledTime;
  startRoutine(Loading());
}

// The holds run on unscaled time: a run can end in a killing blow's slow motion, and a change
// of scene must not wait three times as long for it.
gl::Routine levelload::Loading() {
  co_await gl::waitSecondsRealtime(kHoldBefore);
  async = world().scenes().loadSceneAsync(LTL);
  async->allowSceneActivation = false;
  co_await gl::nextFrame();
  co_await gl::waitSecondsRealtime(kHoldAfter);
  async->allowSceneActivation = true;
}

void levelload::SwitchScene() {
  if (gl::AsyncLoad* load = async.get()) load->allowSceneActivation = true;
}

float levelload::progress() const {
  if (const gl::AsyncLoad* load = async.get()) return load->isDone() ? 1.0f : load->progress();
  const auto waited = static_cast<float>(world().time().unscaledTime - startedAt_);
  return kHoldShare * std::clamp(waited / kHoldBefore, 0.0f, 1.0f);
}

void levelload::onFrameStep() {
  if (gl::ProgressBar* bar = progressBar.get())
    bar->setCurrent(static_cast<int>(std::lround(progress() * static_cast<float>(bar->maxValue))));
}

}  // namespace gravelock
