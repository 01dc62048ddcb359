#include "platform/runtime/StepTimer.h"

#include <algorithm>
#include <cmath>

namespace gl {

void StepTimer::stepBegins() {
  began_ = std::chrono::steady_clock::now();
}

void StepTimer::stepEnded() {
  record(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count());
}

void StepTimer::record(double ms) {
  const int bin = std::min(kBins - 1, static_cast<int>(ms / kBinMs));
  ++bins_[static_cast<size_t>(bin)];
  ++steps_;
  totalMs_ += ms;
}

double StepTimer::meanMs() const {
  return steps_ > 0 ? totalMs_ / static_cast<double>(steps_) : 0.0;
}

double StepTimer::percentileMs(double share) const {
  if (steps_ == 0) return 0.0;
  // The smallest bin at which the running count reaches the share; its upper edge, so the
  // figure never understates.
  const auto wanted = static_cast<int64_t>(std::ceil(share * static_cast<double>(steps_)));
  int64_t seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[static_cast<size_t>(bin)];
    if (seen >= std::max<int64_t>(wanted, 1)) return (bin + 1) * kBinMs;
  }
  return kBins * kBinMs;
}

}  // namespace gl
