/*
 * Sends each line to the newest installed capture, or to standard error when there is none;
 * captures form a stack linked through previous_.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace gl {
namespace {
LogCapture* gCapture = nullptr;
}

void log(std::string_view line) {
  if (gCapture) {
    // The capture's vector is the test's business; a reallocation here is fine.
    const_cast<std::vector<std::string>&>(gCapture->lines()).emplace_back(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogCapture::LogCapture() : previous_(gCapture) {
  gCapture = this;
}
LogCapture::~LogCapture() {
  // Captures must end in reverse order of creation, or gCapture would be set back to one already
  // destroyed.
  gCapture = previous_;
}

bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Matches whole lines, whereas contains accepts a substring.
int LogCapture::count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace gl
