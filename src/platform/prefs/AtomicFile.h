// Crash-safe replacement of a whole file: a crash at any moment leaves the old bytes or the new.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gl {

// The system calls of one atomic write, in the order they run.
enum class AtomicWriteStep { OpenTemp, Write, SyncFile, Close, Rename, SyncFolder };

inline constexpr std::array<AtomicWriteStep, 6> kAtomicWriteSteps = {
    AtomicWriteStep::OpenTemp, AtomicWriteStep::Write,  AtomicWriteStep::SyncFile,
    AtomicWriteStep::Close,    AtomicWriteStep::Rename, AtomicWriteStep::SyncFolder};

std::string_view toString(AtomicWriteStep step);

struct AtomicWriteResult {
  bool ok = true;
  AtomicWriteStep failedStep = AtomicWriteStep::OpenTemp;  // Only meaningful when !ok.
  int error = 0;                                           // errno of the failed step.

  // "rename failed: Permission denied"; empty when ok.
  std::string describe() const;
};

// Writes `contents` to a temporary file beside `file`, syncs and closes it, renames it over `file`
// and syncs the folder so the rename itself survives a power cut. A failure up to the rename
// removes the temporary file and leaves `file` as it was. The folder sync comes after the rename,
// so when it fails `file` already holds the new contents, whole; only their durability is in
// doubt, and the caller should write again later.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The same writes to one file, with its names worked out once, so that each write allocates
// nothing: the preferences are saved while the game runs.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& file);
  AtomicWriteResult write(std::string_view contents);

 private:
  std::string file_;
  std::string folder_;
  std::string tempTemplate_;
  // The template, filled in by each write.
  std::string tempName_;
};

// Removes the temporary files that writes to `file` left behind when they were killed midway.
void removeStaleTemporaries(const std::filesystem::path& file);

// Returns 0 to let a step run, or an errno value to make it fail as if its system call had.
using AtomicWriteFault = std::function<int(AtomicWriteStep)>;

// For tests: consulted before every step of every later write. An empty function removes it.
void setAtomicWriteFaultForTesting(AtomicWriteFault fault);

}  // namespace gl
