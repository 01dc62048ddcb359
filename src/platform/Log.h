// The runtime's log: plain text lines, with a capture hook so tests can read what was said.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

// Writes one line to the log (standard error unless a capture is installed).
void log(std::string_view line);

// While alive, collects every logged line instead of printing it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  int count(std::string_view line) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace gl
