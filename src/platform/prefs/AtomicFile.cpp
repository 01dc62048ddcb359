#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace gl {
namespace {

namespace fs = std::filesystem;

// mkostemp fills in the six X's.
constexpr std::string_view kTempSuffix = ".tmp-XXXXXX";

AtomicWriteFault& faultHook() {
  static AtomicWriteFault hook;
  return hook;
}

int injectedError(AtomicWriteStep step) {
  const AtomicWriteFault& hook = faultHook();
  return hook ? hook(step) : 0;
}

// Runs the system call of `step` unless the fault hook fails it first; either way a failure looks
// the same to the caller: -1 with errno set.
template <typename Call>
auto runStep(AtomicWriteStep step, Call call) -> decltype(call()) {
  if (const int error = injectedError(step)) {
    errno = error;
    return -1;
  }
  return call();
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

int syncFolder(const char* folder) {
  const int fd = runStep(AtomicWriteStep::SyncFolder,
                         [&] { return ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0) error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; the rename is then as durable as they allow.
  return error == EINVAL ? 0 : error;
}

}  // namespace

std::string_view toString(AtomicWriteStep step) {
  switch (step) {
    case AtomicWriteStep::OpenTemp:
      return "open temporary file";
    case AtomicWriteStep::Write:
      return "write";
    case AtomicWriteStep::SyncFile:
      return "sync file";
    case AtomicWriteStep::Close:
      return "close";
    case AtomicWriteStep::Rename:
      return "rename";
    case AtomicWriteStep::SyncFolder:
      return "sync folder";
  }
  return "unknown step";
}

std::string AtomicWriteResult::describe() const {
  if (ok) return {};
  std::string text(toString(failedStep));
  text += " failed: ";
  text += std::strerror(error);
  return text;
}

AtomicWriteResult writeFileAtomically(const fs::path& file, std::string_view contents) {
  return AtomicFileWriter(file).write(contents);
}

AtomicFileWriter::AtomicFileWriter(const fs::path& file)
    : file_(file.string()), folder_(folderOf(file).string()) {
  tempTemplate_ = (fs::path(folder_) / file.filename()).string();
  tempTemplate_ += kTempSuffix;
  tempName_.reserve(tempTemplate_.size());
}

AtomicWriteResult AtomicFileWriter::write(std::string_view contents) {
  tempName_.assign(tempTemplate_);

  const int fd =
      runStep(AtomicWriteStep::OpenTemp, [&] { return ::mkostemp(tempName_.data(), O_CLOEXEC); });
  if (fd < 0) return {false, AtomicWriteStep::OpenTemp, errno};

  bool descriptorOpen = true;
  // Past this point a failure must not leave the temporary file behind.
  auto discard = [&](AtomicWriteStep step, int error) {
    if (descriptorOpen) ::close(fd);
    ::unlink(tempName_.c_str());
    return AtomicWriteResult{false, step, error};
  };

  const char* data = contents.data();
  std::size_t left = contents.size();
  do {
    const ssize_t written =
        runStep(AtomicWriteStep::Write, [&] { return ::write(fd, data, left); });
    if (written < 0) {
      if (errno == EINTR) continue;
      return discard(AtomicWriteStep::Write, errno);
    }
    // A regular file that takes nothing is as full as one that says ENOSPC.
    if (written == 0 && left > 0) return discard(AtomicWriteStep::Write, ENOSPC);
    data += written;
    left -= static_cast<std::size_t>(written);
  } while (left > 0);

  if (runStep(AtomicWriteStep::SyncFile, [&] { return ::fsync(fd); }) != 0) {
    return discard(AtomicWriteStep::SyncFile, errno);
  }

  // close() releases the descriptor even when it reports an error, so it always runs; an injected
  // failure is reported after it.
  const int closeFault = injectedError(AtomicWriteStep::Close);
  const int closed = ::close(fd);
  descriptorOpen = false;
  if (closeFault != 0 || closed != 0) {
    return discard(AtomicWriteStep::Close, closeFault != 0 ? closeFault : errno);
  }

  if (runStep(AtomicWriteStep::Rename,
              [&] { return ::rename(tempName_.c_str(), file_.c_str()); }) != 0) {
    return discard(AtomicWriteStep::Rename, errno);
  }

  if (const int error = syncFolder(folder_.c_str()))
    return {false, AtomicWriteStep::SyncFolder, error};
  return {};
}

void removeStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  const std::size_t nameLength = file.filename().string().size() + kTempSuffix.size();
  std::error_code error;
  for (fs::directory_iterator it(folderOf(file), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() == nameLength && name.starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

void setAtomicWriteFaultForTesting(AtomicWriteFault fault) {
  faultHook() = std::move(fault);
}

}  // namespace gl
