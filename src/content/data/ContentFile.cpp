/*
 * Loads one JSON content file and turns its fields into typed values, recording each mismatch as a
 * problem instead of throwing. load() has to succeed first, since it fills root_, the parsed
 * document that section() looks in. The typed readers all go through field() to find a key, then
 * check type and range, and give back an empty optional once they have reported something. Reports
 * go to the list supplied at construction, so reading can carry on after a bad value and one pass
 * gathers many problems.
 */
#include "content/data/ContentFile.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace gravelock {

namespace {

std::string shortNumber(double v) {
  return fmt::format("{}", v);
}

// Covers the JSON type names used in messages: "an array" and "an object", but "a string", "a
// number" and "a boolean". Null never gets an article, because describeValue() returns earlier for
// it.
const char* article(const nlohmann::json& value) {
  return value.is_array() || value.is_object() ? "an" : "a";
}

}  // namespace

bool Limits::contains(double v) const {
  // The comparisons are negated so that NaN, which fails every comparison, is rejected here. With
  // min 0, a value of 0 passes when above is false and fails when it is true.
  if (above ? !(v > min) : !(v >= min)) return false;
  return v <= max;
}

// Returns a phrase that completes "it ..." in the range messages of number() and integer(), for
// example "must be 1 or more".
std::string Limits::describe() const {
  const bool bounded = max != std::numeric_limits<double>::infinity();
  if (bounded) return fmt::format("must be from {} to {}", shortNumber(min), shortNumber(max));
  if (above) return fmt::format("must be above {}", shortNumber(min));
  return fmt::format("must be {} or more", shortNumber(min));
}

// generic_string() writes forward slashes on every platform, so the file name in a message doesn't
// depend on where the game runs.
ContentFile::ContentFile(const std::filesystem::path& folder, std::string_view fileName,
                         std::vector<ContentProblem>& problems)
    : path_(folder / fileName), display_(path_.generic_string()), problems_(problems) {}

void ContentFile::report(std::string entry, std::string problem) {
  problems_.push_back({display_, std::move(entry), std::move(problem)});
  ++problemCount_;
}

bool ContentFile::load() {
  std::error_code ec;
  // The error_code overloads don't throw on a file system error; a path that can't be examined
  // gives false and is reported as missing.
  if (!std::filesystem::exists(path_, ec)) {
    report("", "the file is missing");
    return false;
  }
  // A directory passes the existence test, and on some platforms it can even be opened as a
  // stream, so it is turned away before reading.
  if (!std::filesystem::is_regular_file(path_, ec)) {
    report("", "is not a regular file");
    return false;
  }
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    report("", "the file cannot be read");
    return false;
  }
  try {
    // An empty file gets this far and fails as a parse error, because empty text isn't a JSON
    // value.
    root_ = json::parse(text.str());
  } catch (const json::parse_error& e) {
    // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
    // the position becomes the entry, the rest the problem.
    static const std::regex shape(
        R"(^\[json\.exception\.[a-z_]+\.\d+\] .*? at line (\d+), column (\d+): (.*)$)");
    std::smatch m;
    const std::string what = e.what();
    if (std::regex_match(what, m, shape)) {
      report(fmt::format("line {}, column {}", m[1].str(), m[2].str()), m[3].str());
    } else {
      // If the library's wording doesn't fit the pattern, the whole message is kept and no
      // position is given.
      report("", fmt::format("not valid JSON: {}", what));
    }
    return false;
  }
  // Valid JSON such as a bare list or number is refused too, because section() looks up keys in
  // the root.
  if (!root_.is_object()) {
    report("", fmt::format("the file should hold an object, but holds {}", describeValue(root_)));
    return false;
  }
  return true;
}

// Long values are cut to 37 characters plus "...", 40 in all. Objects and arrays are named by type
// alone, while the text "abc" becomes: a string ("abc").
std::string ContentFile::describeValue(const json& value) {
  std::string shown = value.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  if (value.is_object() || value.is_array()) {
    return fmt::format("{} {}", article(value), value.type_name());
  }
  if (value.is_null()) return "null";
  return fmt::format("{} {} ({})", article(value), value.type_name(), shown);
}

// The pointer refers into the parsed document, so it lasts only as long as that document is
// unchanged. A key whose value is null counts as present, and the caller's type check reports it.
const nlohmann::json* ContentFile::field(const json& object, std::string_view entry,
                                         std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end()) {
    report(std::string(entry), fmt::format("'{}' is missing", key));
    return nullptr;
  }
  return &*it;
}

std::optional<float> ContentFile::number(const json& object, std::string_view entry,
                                         std::string_view key, Limits limits) {
  const json* value = field(object, entry, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) {
    report(std::string(entry),
           fmt::format("'{}' should be a number, but is {}", key, describeValue(*value)));
    return std::nullopt;
  }
  const double v = value->get<double>();
  // This must precede the cast, since converting a double beyond float's range is undefined. A
  // value of 1e39 stops here, whatever the limits are.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    report(std::string(entry), fmt::format("'{}' is {}, which is too large", key, value->dump()));
    return std::nullopt;
  }
  if (!limits.contains(v)) {
    report(std::string(entry),
           fmt::format("'{}' is {}; it {}", key, value->dump(), limits.describe()));
    return std::nullopt;
  }
  return static_cast<float>(v);
}

std::optional<int> ContentFile::integer(const json& object, std::string_view entry,
                                        std::string_view key, Limits limits) {
  const json* value = field(object, entry, key);
  if (!value) return std::nullopt;
  // A number written as 3.0 is accepted as 3, while 3.5 is refused.
  const bool whole = value->is_number_integer() ||
                     (value->is_number_float() && std::isfinite(value->get<double>()) &&
                      std::trunc(value->get<double>()) == value->get<double>());
  if (!whole) {
    report(std::string(entry),
           fmt::format("'{}' should be a whole number, but is {}", key, describeValue(*value)));
    return std::nullopt;
  }
  const double v = value->is_number_unsigned() ? static_cast<double>(value->get<std::uint64_t>())
                                               : value->get<double>();
  if (!limits.contains(v)) {
    report(std::string(entry),
           fmt::format("'{}' is {}; it {}", key, value->dump(), limits.describe()));
    return std::nullopt;
  }
  // Applies when the limits leave room beyond int: 3000000000 with no upper limit passes
  // contains() and is caught here. A double holds every 32-bit int exactly, so the comparison
  // loses nothing.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    report(std::string(entry), fmt::format("'{}' is {}, which is too large", key, value->dump()));
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<bool> ContentFile::boolean(const json& object, std::string_view entry,
                                         std::string_view key) {
  const json* value = field(object, entry, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    report(std::string(entry),
           fmt::format("'{}' should be true or false, but is {}", key, describeValue(*value)));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> ContentFile::text(const json& object, std::string_view entry,
                                             std::string_view key) {
  const json* value = field(object, entry, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    report(std::string(entry),
           fmt::format("'{}' should be a string, but is {}", key, describeValue(*value)));
    return std::nullopt;
  }
  return value->get<std::string>();
}

// Gives the list in file order with repeats kept. An allowed empty list comes back as an empty
// vector, which callers must tell apart from the empty optional that means failure.
std::optional<std::vector<std::string>> ContentFile::names(const json& object,
                                                           std::string_view entry,
                                                           std::string_view key, bool allowEmpty) {
  const json* value = field(object, entry, key);
  if (!value) return std::nullopt;
  // Top-level lists are entries of their own ("set3Enemies[2]"); a record's are its fields
  // ("Dog.EnemySprite[0]").
  const bool own = entry.empty();
  const std::string where = own ? std::string(key) : fmt::format("{}.{}", entry, key);
  const std::string subject = own ? std::string() : fmt::format("'{}' ", key);
  if (!value->is_array()) {
    // A top-level list is named by the entry, giving "set3Enemies: should be a list...", while a
    // record's list is named in the text, giving "Dog: 'EnemySprite' should be a list...".
    report(own ? std::string(key) : std::string(entry),
           fmt::format("{}should be a list of names, but is {}", subject, describeValue(*value)));
    return std::nullopt;
  }
  if (value->empty() && !allowEmpty) {
    report(own ? std::string(key) : std::string(entry),
           fmt::format("{}is an empty list; it needs at least one name", subject));
    return std::nullopt;
  }
  std::vector<std::string> out;
  bool ok = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& item = (*value)[i];
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
      report(fmt::format("{}[{}]", where, i),
             fmt::format("should be a name, but is {}",
                         item.is_string() ? "an empty string" : describeValue(item)));
      ok = false;
      // Going on after a bad item lets every bad position be reported; the partial list is then
      // dropped.
      continue;
    }
    out.push_back(item.get<std::string>());
  }
  if (!ok) return std::nullopt;
  return out;
}

void ContentFile::rejectUnknownFields(const json& object, std::string_view entry,
                                      const std::vector<std::string_view>& known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with an underscore are skipped, which leaves room for notes inside the JSON.
    if (!key.empty() && key.front() == '_') continue;
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    report(std::string(entry), fmt::format("'{}' is not a known field here", key));
  }
}

const nlohmann::json* ContentFile::section(std::string_view key,
                                           const std::vector<std::string_view>& known) {
  const json* value = field(root_, "", key);
  if (!value) return nullptr;
  if (!value->is_object()) {
    report(std::string(key),
           fmt::format("should be an object of settings, but is {}", describeValue(*value)));
    return nullptr;
  }
  // Unknown fields are reported but don't withhold the section, so its known fields can still be
  // read and checked.
  rejectUnknownFields(*value, key, known);
  return value;
}

}  // namespace gravelock
