#include "platform/prefs/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the file format stores 32-bit values");

// The file: {"version": 1, "int": {...}, "float": {...}, "string": {...}, "intArray": {...}}, one
// section per type so that 2 and 2.0 stay apart. Floats are numbers, except the non-finite ones,
// which JSON cannot hold: "inf", "-inf" and "nan:0x<bits>".
constexpr std::string_view kFileName = "preferences.json";
constexpr std::int64_t kVersion = 1;
// Indexed like the alternatives of Preferences::Value.
constexpr std::array<std::string_view, 4> kSections = {"int", "float", "string", "intArray"};
constexpr std::string_view kNanPrefix = "nan:0x";
// Doubles below this magnitude round to a finite float; FLT_MAX plus half its last place.
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;
constexpr int kMaxAsideFiles = 1000;
constexpr std::size_t kShownLength = 60;

std::uint32_t bitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// A value from the file as it may appear in a log line: JSON-quoted, so control characters cannot
// break the line, and clipped.
std::string shown(const json& value) {
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kShownLength) {
    text.resize(kShownLength);
    text += "...";
  }
  return text;
}

json encodeFloat(float value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // JSON has no NaN; the bits go in a string so even the payload survives.
  if (std::isnan(value)) return fmt::format("{}{:08x}", kNanPrefix, bitsOf(value));
  // The shortest decimal that names this float keeps the file readable by people. Reading goes
  // through a double, which can round that decimal to a different float (7.038531e-26 does);
  // then the float's exact value, widened, is written instead.
  const std::string shortest = fmt::format("{}", value);
  double decimal = 0.0;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), decimal);
  return bitsOf(static_cast<float>(decimal)) == bitsOf(value) ? decimal
                                                              : static_cast<double>(value);
}

std::optional<float> decodeNonFiniteFloat(std::string_view text) {
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (!text.starts_with(kNanPrefix)) return std::nullopt;
  text.remove_prefix(kNanPrefix.size());
  std::uint32_t bits = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const float value = std::bit_cast<float>(bits);
  if (!std::isnan(value)) return std::nullopt;
  return value;
}

// Each returns what is wrong with the value, or an empty string having set `out`.

std::string decodeInt(const json& value, int& out) {
  if (!value.is_number_integer()) return "is not an integer";
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return "is out of the 32-bit range";
    out = static_cast<int>(number);
    return {};
  }
  const auto number = value.get<std::int64_t>();
  if (number < kMin || number > kMax) return "is out of the 32-bit range";
  out = static_cast<int>(number);
  return {};
}

std::string decodeFloat(const json& value, float& out) {
  if (value.is_string()) {
    const std::optional<float> nonFinite =
        decodeNonFiniteFloat(value.get_ref<const std::string&>());
    if (!nonFinite) return "is not a number";
    out = *nonFinite;
  } else if (value.is_number_unsigned()) {
    // People editing the file write whole numbers without a point.
    out = static_cast<float>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    out = static_cast<float>(value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!(std::fabs(number) < kFloatRoundingLimit)) return "is out of the float range";
    out = static_cast<float>(number);
  } else {
    return "is not a number";
  }
  return {};
}

std::string decodeString(const json& value, std::string& out) {
  if (!value.is_string()) return "is not a string";
  out = value.get<std::string>();
  return {};
}

std::string decodeIntArray(const json& value, std::vector<int>& out) {
  if (!value.is_array()) return "is not an array";
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    int element = 0;
    if (std::string problem = decodeInt(value[i], element); !problem.empty()) {
      return fmt::format("has element {} that {}", i, problem);
    }
    out.push_back(element);
  }
  return {};
}

// Reads a whole file; returns 0, or the errno of the failure.
int readWholeFile(const fs::path& path, std::string& out) {
  // Non-blocking so that a FIFO someone left in its place cannot hang start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    out.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return 0;
}

}  // namespace

Preferences::Preferences(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName), writer_(file_) {
  std::error_code error;
  if (!folder_.empty()) fs::create_directories(folder_, error);
  if (error) {
    log(fmt::format("preferences: cannot create folder {}: {}", folder_.string(), error.message()));
  }
  load();
}

fs::path Preferences::defaultFolder() {
  // The XDG rules say to ignore a relative $XDG_DATA_HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
    return fs::path(data) / "gravelock";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (home && *home) return fs::path(home) / ".local" / "share" / "gravelock";
  return fs::path("gravelock");
}

template <typename T>
const T* Preferences::find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Preferences::hasKey(std::string_view key) const {
  return entries_.contains(key);
}

int Preferences::getInt(std::string_view key, int def) const {
  const int* value = find<int>(key);
  return value ? *value : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
  const float* value = find<float>(key);
  return value ? *value : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(def);
}

std::vector<int> Preferences::getIntArray(std::string_view key) const {
  const std::vector<int>* value = find<std::vector<int>>(key);
  return value ? *value : std::vector<int>{};
}

void Preferences::setInt(std::string_view key, int value) {
  assign(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
  assign(key, value);
}
void Preferences::setString(std::string_view key, std::string_view value) {
  assign(key, std::string(value));
}
void Preferences::setIntArray(std::string_view key, std::vector<int> values) {
  assign(key, std::move(values));
}

void Preferences::assign(std::string_view key, Value value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  if (it->second.index() == value.index()) {
    // Floats compare by bits: writing NaN again changes nothing, writing -0 over 0 does.
    const float* old = std::get_if<float>(&it->second);
    const bool same = old ? bitsOf(*old) == bitsOf(std::get<float>(value)) : it->second == value;
    if (same) return;
  }
  it->second = std::move(value);
  dirty_ = true;
}

void Preferences::deleteKey(std::string_view key) {
  if (const auto it = entries_.find(key); it != entries_.end()) {
    entries_.erase(it);
    dirty_ = true;
  }
}

void Preferences::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

bool Preferences::save() {
  return !dirty_ || write(false);
}

void Preferences::tick(double unscaledSeconds) {
  if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0) {
    sinceWrite_ = std::min(sinceWrite_ + unscaledSeconds, kSaveInterval);
  }
  if (dirty_ && sinceWrite_ >= kSaveInterval) write(true);
}

bool Preferences::write(bool fromTick) {
  sinceWrite_ = 0.0;
  // The folder may have been removed while the game ran.
  if (!folder_.empty() && ::access(folder_.c_str(), F_OK) != 0) {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
  }
  if (!encodeInto(entries_, text_)) text_ = encode(entries_);
  const AtomicWriteResult result = writer_.write(text_);
  if (result.ok) {
    dirty_ = false;
    lastFailure_.clear();
    return true;
  }
  std::string line =
      fmt::format("preferences: could not save {}: {}", file_.string(), result.describe());
  // tick() retries every second; the same complaint each time would flood the log.
  if (!fromTick || line != lastFailure_) log(line);
  lastFailure_ = std::move(line);
  return false;
}

bool Preferences::load() {
  entries_.clear();
  dirty_ = false;
  removeStaleTemporaries(file_);
  std::string text;
  if (const int error = readWholeFile(file_, text)) {
    if (error == ENOENT) return true;
    moveAside(fmt::format("cannot be read: {}", std::strerror(error)));
    return false;
  }
  Entries loaded;
  if (const std::string problem = decode(text, loaded); !problem.empty()) {
    moveAside(problem);
    return false;
  }
  entries_ = std::move(loaded);
  return true;
}

void Preferences::moveAside(std::string_view reason) {
  const std::string from = file_.string();
  std::string failure = "no free name";
  for (int n = 1; n <= kMaxAsideFiles; ++n) {
    const std::string to = fmt::format("{}.corrupt-{}", from, n);
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0) continue;
    if (errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0) {
      log(fmt::format(
          "preferences: {} is unreadable ({}); moved it to {} and starting from defaults", from,
          reason, to));
      return;
    }
    failure = std::strerror(errno);
    break;
  }
  log(
      fmt::format("preferences: {} is unreadable ({}); could not move it aside ({}), starting from "
                  "defaults",
                  from, reason, failure));
}

std::string Preferences::encode(const Entries& entries) {
  json doc = {{"version", kVersion}};
  // Every section is written, even empty, so the file always shows its whole shape.
  for (std::string_view section : kSections)
    doc[std::string(section)] = json::object();
  for (const auto& [key, value] : entries) {
    json& section = doc[std::string(kSections[value.index()])];
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
            section[key] = encodeFloat(v);
          } else {
            section[key] = v;
          }
        },
        value);
  }
  // Objects keep their keys sorted, so the same values always give the same bytes. Strings that
  // are not UTF-8 cannot go into JSON as they are; their bad bytes become U+FFFD.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// encodeInto writes what encode's json::dump(2) writes, by hand: sections and keys in sorted
// order, two spaces of indent, strings escaped as nlohmann escapes them and numbers as it prints
// them.
namespace {

// UTF-8 as JSON takes it: no overlong forms, no surrogates, nothing past U+10FFFF. A string that
// is not goes to encode, whose json::dump replaces the bad bytes.
bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    std::uint32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      point = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i <= static_cast<std::size_t>(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    if (more == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) return false;
    if (more == 3 && (point < 0x10000 || point > 0x10FFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

void appendString(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c <= 0x1F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
  std::array<char, 24> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  out.append(buffer.data(), end);
}

// A finite double as json::dump prints it, by the printer dump itself uses: its Grisu2 digits
// are not always the shortest, and the same values should keep giving the same bytes.
void appendDouble(std::string& out, double value) {
  std::array<char, 64> buffer;
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), end);
}

void appendFloat(std::string& out, float value) {
  if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
    return;
  }
  if (std::isnan(value)) {
    std::array<char, 24> text;
    const auto written =
        fmt::format_to_n(text.data(), text.size(), "\"{}{:08x}\"", kNanPrefix, bitsOf(value));
    out.append(text.data(), written.out);
    return;
  }
  // As encodeFloat: the shortest decimal of the float, unless reading it back as a double
  // would land on another float.
  std::array<char, 32> shortest;
  const auto written = fmt::format_to_n(shortest.data(), shortest.size(), "{}", value);
  double decimal = 0.0;
  std::from_chars(shortest.data(), written.out, decimal);
  appendDouble(out, bitsOf(static_cast<float>(decimal)) == bitsOf(value)
                        ? decimal
                        : static_cast<double>(value));
}

void appendIndent(std::string& out, int depth) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

}  // namespace

bool Preferences::encodeInto(const Entries& entries, std::string& out) {
  out.clear();
  for (const auto& [key, value] : entries) {
    if (!validUtf8(key)) return false;
    if (const std::string* text = std::get_if<std::string>(&value); text && !validUtf8(*text))
      return false;
  }
  // Sections in the sorted order of their names, "version" last among them.
  constexpr std::array<std::size_t, 4> kSorted = {1, 0, 3, 2};  // float, int, intArray, string
  static_assert(kSections[1] < kSections[0] && kSections[0] < kSections[3] &&
                kSections[3] < kSections[2] && kSections[2] < "version");
  out += "{\n";
  for (const std::size_t section : kSorted) {
    appendIndent(out, 1);
    appendString(out, kSections[section]);
    out += ": ";
    bool first = true;
    for (const auto& [key, value] : entries) {
      if (value.index() != section) continue;
      out += first ? "{\n" : ",\n";
      first = false;
      appendIndent(out, 2);
      appendString(out, key);
      out += ": ";
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
              appendInteger(out, v);
            } else if constexpr (std::is_same_v<T, float>) {
              appendFloat(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
              appendString(out, v);
            } else if (v.empty()) {
              out += "[]";
            } else {
              out += "[\n";
              for (std::size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ",\n";
                appendIndent(out, 3);
                appendInteger(out, v[i]);
              }
              out += '\n';
              appendIndent(out, 2);
              out += ']';
            }
          },
          value);
    }
    if (first) {
      out += "{}";
    } else {
      out += '\n';
      appendIndent(out, 1);
      out += '}';
    }
    out += ",\n";
  }
  appendIndent(out, 1);
  out += "\"version\": ";
  appendInteger(out, kVersion);
  out += "\n}\n";
  return true;
}

std::string Preferences::decode(std::string_view text, Entries& out) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& error) {
    // Drop nlohmann's "[json.exception.parse_error.101] " tag.
    std::string_view what = error.what();
    if (const auto tagEnd = what.find("] "); what.starts_with('[') && tagEnd != what.npos) {
      what.remove_prefix(tagEnd + 2);
    }
    return fmt::format("cannot be parsed as JSON: {}", what);
  }
  if (!doc.is_object()) return "the top level is not an object";
  const auto version = doc.find("version");
  if (version == doc.end()) return "no \"version\"";
  if (!version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
    return fmt::format("unsupported version {}", shown(*version));
  }

  for (const auto& [name, section] : doc.items()) {
    if (name == "version") continue;
    std::size_t type = 0;
    while (type < kSections.size() && kSections[type] != name)
      ++type;
    if (type == kSections.size()) return fmt::format("unknown section {}", shown(name));
    if (!section.is_object()) return fmt::format("section \"{}\" is not an object", name);

    for (const auto& [key, value] : section.items()) {
      std::string problem;
      Value decoded;
      switch (type) {
        case 0:
          problem = decodeInt(value, decoded.emplace<int>());
          break;
        case 1:
          problem = decodeFloat(value, decoded.emplace<float>());
          break;
        case 2:
          problem = decodeString(value, decoded.emplace<std::string>());
          break;
        default:
          problem = decodeIntArray(value, decoded.emplace<std::vector<int>>());
          break;
      }
      if (!problem.empty()) return fmt::format("\"{}\" entry {} {}", name, shown(key), problem);
      const auto [it, added] = out.emplace(key, std::move(decoded));
      if (!added) {
        return fmt::format("key {} is in both \"{}\" and \"{}\"", shown(key),
                           kSections[it->second.index()], name);
      }
    }
  }
  return {};
}

}  // namespace gl
