// ContentFile: one content JSON file read field by field, each fault becoming a ContentProblem.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/ContentData.h"

namespace gravelock {

// The allowed range of a number; `above` makes the lower bound exclusive.
struct Limits {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool above = false;

  static Limits atLeast(double v) { return {v, std::numeric_limits<double>::infinity(), false}; }
  static Limits greaterThan(double v) { return {v, std::numeric_limits<double>::infinity(), true}; }
  static Limits between(double lo, double hi) { return {lo, hi, false}; }
  bool contains(double v) const;
  std::string describe() const;  // "must be 0 or more", ...
};

class ContentFile {
 public:
  using json = nlohmann::json;

  ContentFile(const std::filesystem::path& folder, std::string_view fileName,
              std::vector<ContentProblem>& problems);

  // Reads and parses the file; false (with the problem recorded) when it is missing,
  // unreadable, not JSON, or does not hold an object.
  bool load();
  const json& root() const { return root_; }
  int problemCount() const { return problemCount_; }

  void report(std::string entry, std::string problem);

  // Each reader records a problem and returns nothing when the field is missing, has the wrong
  // type or is out of range.
  const json* field(const json& object, std::string_view entry, std::string_view key);
  std::optional<float> number(const json& object, std::string_view entry, std::string_view key,
                              Limits limits);
  std::optional<int> integer(const json& object, std::string_view entry, std::string_view key,
                             Limits limits);
  std::optional<bool> boolean(const json& object, std::string_view entry, std::string_view key);
  std::optional<std::string> text(const json& object, std::string_view entry, std::string_view key);
  // A list of names; when `allowEmpty` is false an empty list is a problem.
  std::optional<std::vector<std::string>> names(const json& object, std::string_view entry,
                                                std::string_view key, bool allowEmpty);
  // Fields other than these (and notes, whose keys start with '_') are reported: a misspelt
  // field would otherwise pass as missing, or worse, unnoticed.
  void rejectUnknownFields(const json& object, std::string_view entry,
                           const std::vector<std::string_view>& known);
  // The object-valued field `key` of the root, with its unknown fields rejected.
  const json* section(std::string_view key, const std::vector<std::string_view>& known);

  // "a string (\"lots\")": the value's type and a short rendering, for messages.
  static std::string describeValue(const json& value);

 private:
  std::filesystem::path path_;
  std::string display_;
  std::vector<ContentProblem>& problems_;
  json root_;
  int problemCount_ = 0;
};

}  // namespace gravelock
