// The player's saved settings and progress: a typed key-value store kept in one JSON file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/AtomicFile.h"

namespace gl {

// A key holds one value of one type: a 32-bit int, a 32-bit float, a string or an int array. A get
// of an absent key, or of a key holding another type, returns the default. Changes live in memory
// until written, by save() or by tick(); the owner saves at exit. Not thread-safe.
class Preferences {
 public:
  static constexpr double kSaveInterval = 1.0;  // Seconds between tick()'s writes, at the least.

  // Opens the store kept in `folder`, creating the folder if it is missing, and loads it.
  explicit Preferences(std::filesystem::path folder);
  Preferences(Preferences&&) = default;
  Preferences& operator=(Preferences&&) = default;

  // $XDG_DATA_HOME/gravelock, else $HOME/.local/share/gravelock.
  static std::filesystem::path defaultFolder();

  const std::filesystem::path& filePath() const { return file_; }

  bool hasKey(std::string_view key) const;
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  std::vector<int> getIntArray(std::string_view key) const;  // Empty when absent.

  // A set replaces whatever the key held, of whichever type.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void setIntArray(std::string_view key, std::vector<int> values);
  void deleteKey(std::string_view key);
  void deleteAll();

  // True while something differs from the file.
  bool dirty() const { return dirty_; }

  // Writes the file if anything changed. On failure, logs why and returns false; the values stay
  // in memory and the store stays dirty, so a later save or tick tries again.
  bool save();

  // Replaces everything in memory, saved or not, with the file's contents; a missing file is an
  // empty store. A file that cannot be read is moved aside (nothing is lost), logged, and the store
  // starts empty; returns false then.
  bool load();

  // Called every frame with the unscaled frame time: writes while dirty, at most once a second.
  void tick(double unscaledSeconds);

 private:
  using Value = std::variant<int, float, std::string, std::vector<int>>;
  using Entries = std::map<std::string, Value, std::less<>>;

  template <typename T>
  const T* find(std::string_view key) const;
  void assign(std::string_view key, Value value);
  bool write(bool fromTick);
  void moveAside(std::string_view reason);

  static std::string encode(const Entries& entries);
  // The same text, written into out without allocating once out has room; false, with out
  // unfinished, when a string is not UTF-8 (encode then replaces its bad bytes).
  static bool encodeInto(const Entries& entries, std::string& out);
  // Fills `out` from a file's text; returns what is wrong with it, or an empty string.
  static std::string decode(std::string_view text, Entries& out);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Entries entries_;
  bool dirty_ = false;
  // Starts a full interval "ago", so the first change after start-up is written at once.
  double sinceWrite_ = kSaveInterval;
  std::string lastFailure_;
  // Reused by every write: a game may change a preference with every kill and so save every
  // second while it plays, and a save in the middle of play must not allocate.
  std::string text_;
  AtomicFileWriter writer_;
};

}  // namespace gl
