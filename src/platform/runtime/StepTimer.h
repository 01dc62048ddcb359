// StepTimer: what each fixed step costs in real time, kept as a histogram so a run of any length
// allocates nothing after start-up and still gives its percentiles.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/runtime/Service.h"

namespace gl {

class StepTimer final : public StepObserver {
 public:
  // Steps are sorted into bins of this width; a step beyond the last bin counts in the last.
  static constexpr double kBinMs = 0.01;
  static constexpr int kBins = 10000;  // up to 100 ms

  void stepBegins() override;
  void stepEnded() override;
  // Counts one step of this cost; stepEnded calls it with the time since stepBegins.
  void record(double ms);

  int64_t steps() const { return steps_; }
  double meanMs() const;
  // The cost that share (0..1] of the steps stayed within, to the bin's width; 0 before any step.
  double percentileMs(double share) const;

 private:
  std::chrono::steady_clock::time_point began_;
  std::array<int64_t, kBins> bins_{};
  int64_t steps_ = 0;
  double totalMs_ = 0.0;
};

}  // namespace gl
