/*
 * Tests a typed key-value store that keeps its values in a JSON file, together with the
 * step-by-step atomic write beneath it. A typical test fills one store, saves it, and builds a
 * second on the same folder to stand for a restart; a log capture opened before that second store
 * shows whether loading complained. Failures are injected through a process-wide hook that is told
 * of a write's steps and may answer with an error number. Other tests compare the file's bytes,
 * drive the save timer with made-up seconds, or kill a forked writer in mid-save. The fixture
 * gives its tests a fresh folder and removes the hook afterwards.
 */
#include "platform/prefs/Preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace gl {

// Names the step in gtest's messages; ADL finds it beside the enum.
void PrintTo(AtomicWriteStep step, std::ostream* out) {
  *out << toString(step);
}

namespace {

namespace fs = std::filesystem;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so a
// comparison with expected content fails without an exception.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The parent folder must exist already, since the stream does not
// create it.
void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Everything in `folder` besides the preferences file itself: temporaries, moved-aside files.
std::vector<std::string> strayFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "preferences.json") names.push_back(name);
  }
  return names;
}

// Numbers start at 1: the first bad file becomes "preferences.json.corrupt-1", beside the
// original.
fs::path asideFile(const fs::path& file, int n) {
  return fs::path(fmt::format("{}.corrupt-{}", file.string(), n));
}

class PreferencesTest : public testing::Test {
 protected:
  // The process id keeps parallel test programs apart and the serial number keeps tests in one
  // process apart. Removing the folder first clears what an earlier process with the same id may
  // have left. It is not created here, so tests that write the file by hand must make it
  // themselves.
  void SetUp() override {
    static int serial = 0;
    folder_ = fs::path(testing::TempDir()) /
              fmt::format("gravelock-prefs-{}-{}", static_cast<long>(::getpid()), serial++);
    fs::remove_all(folder_);
  }

  void TearDown() override {
    // The hook outlives a test body and may hold references to that body's locals, so it has to go
    // before the next test writes. This also covers tests that end early on a failed assertion.
    setAtomicWriteFaultForTesting({});
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path file() const { return folder_ / "preferences.json"; }

  // Counts the writes that get as far as opening their temporary file.
  void countWrites(int& writes) {
    // Returning 0 lets the step go ahead, so this hook only observes. It keeps a reference to the
    // caller's counter, which must live as long as the hook is set.
    setAtomicWriteFaultForTesting([&writes](AtomicWriteStep step) {
      if (step == AtomicWriteStep::OpenTemp) ++writes;
      return 0;
    });
  }

  fs::path folder_;
};

TEST_F(PreferencesTest, EveryTypeRoundTripsAcrossARestart) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"negative", -42}, {"min", kIntMin}, {"max", kIntMax}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"unicode", "Zelle 7 \u2014 \u03a3 \u2713"},
      {"escapes", "quote \" backslash \\ newline \n tab \t"},
      {"nul", std::string("a\0b", 3)},
      {"", "the empty key is a key too"}};
  const std::vector<std::pair<std::string, std::vector<int>>> arrays = {
      {"none", {}}, {"one", {7}}, {"extremes", {kIntMin, -1, 0, 1, kIntMax}}};
  // The store makes its folder, parents included.
  const fs::path folder = folder_ / "not" / "there" / "yet";
  {
    Preferences prefs(folder);
    ASSERT_TRUE(fs::is_directory(folder));
    for (const auto& [key, value] : ints)
      prefs.setInt(key, value);
    for (const auto& [key, value] : strings)
      prefs.setString(key, value);
    for (const auto& [key, value] : arrays)
      prefs.setIntArray(key, value);
    prefs.setFloat("half", 0.5f);
    ASSERT_TRUE(prefs.save());
  }

  // Opened before the store is built, because loading happens in the constructor and its messages
  // would otherwise be missed.
  LogCapture capture;
  const Preferences prefs(folder);
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_FALSE(prefs.dirty());
  // The defaults asked for, 1 and "?", are not among the stored values, so a lost key cannot pass
  // for a loaded one.
  for (const auto& [key, value] : ints)
    EXPECT_EQ(prefs.getInt(key, 1), value) << key;
  for (const auto& [key, value] : strings)
    EXPECT_EQ(prefs.getString(key, "?"), value) << key;
  for (const auto& [key, value] : arrays) {
    // An absent array also reads as empty, so only this check tells the stored empty array "none"
    // from a missing key.
    EXPECT_TRUE(prefs.hasKey(key)) << key;
    EXPECT_EQ(prefs.getIntArray(key), value) << key;
  }
  EXPECT_EQ(prefs.getFloat("half"), 0.5f);
}

TEST_F(PreferencesTest, FloatsKeepTheirExactBitsAcrossARestart) {
  // Bit patterns rather than floats, because == calls 0.0 and -0.0 equal and a NaN unequal to
  // itself. Either would spoil the comparison after the reload.
  std::vector<std::uint32_t> bits;
  for (float value :
       {0.0f, -0.0f, 0.1f, 1.0f, -1.5f, 1.0f / 3.0f, 16777216.0f, 16777218.0f, 1e10f, 123456.789f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -1e-40f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    bits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  // 7.038531e-26, shortest decimal and all, reads back as its neighbour when read as a double and
  // then rounded to a float: with its negative, the only float where the shortest decimal is not
  // enough.
  bits.push_back(0x15ae43fdu);
  // NaNs: the usual quiet one, the negative one x86 makes from 0/0, a signalling one with payload.
  for (std::uint32_t nan : {0x7fc00000u, 0xffc00000u, 0x7fa00001u})
    bits.push_back(nan);
  // A spread over every exponent and many mantissas, where decimal round trips go wrong.
  for (std::uint32_t i = 0; i < 4000; ++i)
    bits.push_back(i * 2654435761u);

  {
    Preferences prefs(folder_);
    for (std::size_t i = 0; i < bits.size(); ++i) {
      prefs.setFloat(fmt::format("f{}", i), std::bit_cast<float>(bits[i]));
    }
    ASSERT_TRUE(prefs.save());
  }
  LogCapture capture;
  const Preferences prefs(folder_);
  EXPECT_TRUE(capture.lines().empty());
  for (std::size_t i = 0; i < bits.size(); ++i) {
    const float loaded = prefs.getFloat(fmt::format("f{}", i), 42.0f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), bits[i]) << fmt::format("{:#010x}", bits[i]);
  }
}

TEST_F(PreferencesTest, GetsOfAbsentKeysAndOfOtherTypesGiveTheDefault) {
  // One row per key, with what each getter should return for it: the stored value from the getter
  // of its own type, the caller's default from the other three.
  struct Row {
    const char* key;
    bool has;
    int asInt;
    float asFloat;
    const char* asString;
    std::vector<int> asArray;
  };
  // Defaults asked for: -7, -7.5, "def"; an array's default is empty.
  const Row rows[] = {
      {"i", true, 5, -7.5f, "def", {}},   {"f", true, -7, 2.0f, "def", {}},
      {"s", true, -7, -7.5f, "x", {}},    {"a", true, -7, -7.5f, "def", {1, 2}},
      {"z", false, -7, -7.5f, "def", {}},
  };
  {
    Preferences prefs(folder_);
    prefs.setInt("i", 5);
    prefs.setFloat("f", 2.0f);  // A whole number, and still no int.
    prefs.setString("s", "x");
    prefs.setIntArray("a", {1, 2});
    ASSERT_TRUE(prefs.save());
  }
  const Preferences prefs(folder_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(prefs.hasKey(row.key), row.has);
    EXPECT_EQ(prefs.getInt(row.key, -7), row.asInt);
    EXPECT_EQ(prefs.getFloat(row.key, -7.5f), row.asFloat);
    EXPECT_EQ(prefs.getString(row.key, "def"), row.asString);
    EXPECT_EQ(prefs.getIntArray(row.key), row.asArray);
  }
  // With no default passed, an absent key reads as zero or the empty string.
  EXPECT_EQ(prefs.getInt("z"), 0);
  EXPECT_EQ(prefs.getFloat("z"), 0.0f);
  EXPECT_EQ(prefs.getString("z"), "");
}

TEST_F(PreferencesTest, SetsReplaceAnyTypeAndDeletionsLastAcrossARestart) {
  {
    Preferences prefs(folder_);
    prefs.setInt("slot", 3);
    // A key has one type at a time, so this string takes the place of the integer. After the
    // reload getInt("slot", -1) must give -1, not 3.
    prefs.setString("slot", "three");
    prefs.setInt("gone", 1);
    prefs.setInt("kept", 2);
    prefs.deleteKey("gone");
    ASSERT_TRUE(prefs.save());
  }
  {
    Preferences prefs(folder_);
    EXPECT_EQ(prefs.getString("slot"), "three");
    EXPECT_EQ(prefs.getInt("slot", -1), -1);
    EXPECT_FALSE(prefs.hasKey("gone"));
    EXPECT_EQ(prefs.getInt("kept"), 2);

    // load() throws away what was not saved.
    prefs.setInt("kept", 99);
    prefs.setInt("unsaved", 1);
    // Rereads the file, so the 99 and the new key vanish and the store counts as clean again.
    EXPECT_TRUE(prefs.load());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("kept"), 2);
    EXPECT_FALSE(prefs.hasKey("unsaved"));

    prefs.deleteAll();
    ASSERT_TRUE(prefs.save());
  }
  LogCapture capture;
  const Preferences prefs(folder_);
  // A store emptied by deleteAll() still writes a well-formed file, which loads without complaint.
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_FALSE(prefs.hasKey("slot"));
  EXPECT_FALSE(prefs.hasKey("kept"));
}

TEST_F(PreferencesTest, OnlyRealChangesMakeTheStoreDirtyAndGetWritten) {
  struct Row {
    const char* what;
    std::function<void(Preferences&)> apply;
    bool dirty;
  };
  // Setting this same NaN twice must count as no change, which a comparison with == would get
  // wrong. The two zero rows need the opposite: 0.0 and -0.0 compare equal, yet the second must be
  // written.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows run in order on one store, and each builds on the state the earlier ones left. "same
  // int" is no change only because "new key" has just stored 1, and the last row finds nothing
  // because "delete all" has emptied the store.
  const Row rows[] = {
      {"new key", [](Preferences& p) { p.setInt("a", 1); }, true},
      {"same int", [](Preferences& p) { p.setInt("a", 1); }, false},
      {"same number as a float", [](Preferences& p) { p.setFloat("a", 1.0f); }, true},
      {"same float", [](Preferences& p) { p.setFloat("a", 1.0f); }, false},
      {"zero", [](Preferences& p) { p.setFloat("a", 0.0f); }, true},
      {"negative zero", [](Preferences& p) { p.setFloat("a", -0.0f); }, true},
      {"NaN", [&](Preferences& p) { p.setFloat("n", nan); }, true},
      {"NaN again", [&](Preferences& p) { p.setFloat("n", nan); }, false},
      {"string", [](Preferences& p) { p.setString("s", "x"); }, true},
      {"same string", [](Preferences& p) { p.setString("s", "x"); }, false},
      {"array",
       [](Preferences& p) {
         p.setIntArray("v", {1, 2});
       },
       true},
      {"same array",
       [](Preferences& p) {
         p.setIntArray("v", {1, 2});
       },
       false},
      {"longer array",
       [](Preferences& p) {
         p.setIntArray("v", {1, 2, 3});
       },
       true},
      {"delete absent key", [](Preferences& p) { p.deleteKey("nothing"); }, false},
      {"delete key", [](Preferences& p) { p.deleteKey("s"); }, true},
      {"delete all", [](Preferences& p) { p.deleteAll(); }, true},
      {"delete all of nothing", [](Preferences& p) { p.deleteAll(); }, false},
  };
  int writes = 0;
  countWrites(writes);
  Preferences prefs(folder_);
  EXPECT_FALSE(prefs.dirty());
  int expectedWrites = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.apply(prefs);
    EXPECT_EQ(prefs.dirty(), row.dirty);
    // Only a row that made the store dirty may add a write, so the running total also catches a
    // needless write in a clean row.
    expectedWrites += row.dirty ? 1 : 0;
    // A save with nothing to save does not touch the disk.
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(writes, expectedWrites);
  }
}

TEST_F(PreferencesTest, TheFileIsTypedAndTheSameValuesGiveTheSameBytes) {
  Preferences forward(folder_ / "forward");
  forward.setFloat("a", 2.0f);
  forward.setInt("b", 2);
  forward.setString("c", "x");
  forward.setIntArray("d", {1});
  // The same four values, set in reverse order and with "a" an integer for a moment. Neither the
  // order nor the dropped integer may leave a trace in the file.
  Preferences backward(folder_ / "backward");
  backward.setIntArray("d", {1});
  backward.setString("c", "x");
  backward.setInt("b", 2);
  backward.setInt("a", 5);
  backward.setFloat("a", 2.0f);
  ASSERT_TRUE(forward.save());
  ASSERT_TRUE(backward.save());

  const std::string bytes = readBytes(forward.filePath());
  EXPECT_EQ(bytes, readBytes(backward.filePath()));
  const nlohmann::json doc = nlohmann::json::parse(bytes);
  EXPECT_EQ(doc.at("version"), 1);
  // 2.0 has to keep its fraction in the text. Written as a plain 2 it would parse as an integer.
  EXPECT_TRUE(doc.at("float").at("a").is_number_float());
  EXPECT_TRUE(doc.at("int").at("b").is_number_integer());
  EXPECT_EQ(doc.at("string").at("c"), "x");
  EXPECT_EQ(doc.at("intArray").at("d"), nlohmann::json::array({1}));
}

// The file is written by hand, without a JSON document, so that a save allocates nothing; its
// bytes are still what json::dump(2) makes of the typed document.
TEST_F(PreferencesTest, TheFileIsWhatJsonDumpWritesOfTheTypedDocument) {
  // All four sections are put in before any value, since the store writes a section even when it
  // holds nothing.
  nlohmann::json doc = {{"version", 1}};
  for (const char* section : {"int", "float", "string", "intArray"})
    doc[section] = nlohmann::json::object();
  Preferences prefs(folder_);
  // Gives one value to both the store and the expected document, so the two cannot drift apart.
  // The branches rebuild the store's float format independently.
  const auto addFloat = [&](const std::string& key, float value) {
    prefs.setFloat(key, value);
    nlohmann::json& at = doc["float"][key];
    if (std::isinf(value)) {
      // JSON has no literal for infinities or NaNs, so they are stored as strings. A NaN also
      // carries its bits in hexadecimal, which keeps its sign and payload.
      at = value > 0 ? "inf" : "-inf";
    } else if (std::isnan(value)) {
      at = fmt::format("nan:0x{:08x}", std::bit_cast<std::uint32_t>(value));
    } else {
      // The shortest decimal of the float, or its exact value where that decimal read as a
      // double would come back as another float.
      const double decimal = std::strtod(fmt::format("{}", value).c_str(), nullptr);
      // For 0.1f the text "0.1" reads as the double 0.1 and narrows back to the same float, so 0.1
      // is expected and not 0.10000000149011612. For 7.038531e-26f the narrowing gives a
      // neighbour, so the float's exact value is expected instead.
      at = static_cast<float>(decimal) == value ? decimal : static_cast<double>(value);
    }
  };
  for (const float f :
       {0.0f, -0.0f, 1.0f, 0.1f, 1e-5f, 1e15f, 1e16f, 147.27615f, 7.038531e-26f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7fa00001u)})
    addFloat(fmt::format("f{:08x}", std::bit_cast<std::uint32_t>(f)), f);
  // A fixed seed, so the 500 pseudo-random bit patterns are the same on every run and a failure
  // can be repeated. Wrap-around of the unsigned arithmetic is intended.
  std::uint32_t bits = 12345;
  for (int i = 0; i < 500; ++i) {
    bits = bits * 1664525u + 1013904223u;
    addFloat(fmt::format("r{:03}", i), std::bit_cast<float>(bits));
  }
  for (const int v : {0, -1, 7, kIntMin, kIntMax}) {
    prefs.setInt(fmt::format("i{}", v), v);
    doc["int"][fmt::format("i{}", v)] = v;
  }
  for (const std::string& text : {std::string(), std::string("x"),
                                  std::string("quote\" back\\ \b\f\n\r\t \x01\x1f\x7f"
                                              " end"),
                                  std::string("Ünïcödé ✓ 😀")}) {
    // The text goes into the key as well as the value, so the escaping of keys is compared too.
    const std::string key = "s " + text;
    prefs.setString(key, text);
    doc["string"][key] = text;
  }
  for (const std::vector<int>& values :
       {std::vector<int>{}, std::vector<int>{1}, std::vector<int>{kIntMin, 0, kIntMax}}) {
    // The sizes 0, 1 and 3 give three different keys. Two arrays of one size would overwrite each
    // other.
    const std::string key = fmt::format("a{}", values.size());
    prefs.setIntArray(key, values);
    doc["intArray"][key] = values;
  }
  ASSERT_TRUE(prefs.save());
  // The JSON library keeps object keys sorted, so the store has to write its sections and keys in
  // that order too. The closing newline is the store's own addition to what dump() returns.
  EXPECT_EQ(readBytes(file()),
            doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

TEST_F(PreferencesTest, TickWritesAtMostOnceASecondWhileDirty) {
  enum class Before { Nothing, Change, Save };
  struct Row {
    // What happens to the store just before the tick: nothing, a changed value, or a changed value
    // followed by an explicit save.
    Before before;
    double seconds;
    int writes;  // Total after the tick.
  };
  // The rows are one continuous timeline, so both the elapsed time and the write count carry over
  // from row to row.
  const Row rows[] = {
      {Before::Nothing, 0.25, 0},  // Clean: nothing to write.
      {Before::Change, 0.25, 1},   // No write in the last second: written at once.
      {Before::Change, 0.5, 1},    // 0.5 s since that write.
      {Before::Nothing, 0.25, 1},  // 0.75 s.
      {Before::Nothing, 0.25, 2},  // A full second.
      {Before::Nothing, 5.0, 2},   // Clean again.
      {Before::Change, 0.0, 3},    // Long since the last write.
      {Before::Change, 30.0, 4},   // One long frame writes once.
      {Before::Change, 0.5, 4},   {Before::Save, 0.25, 5},  // An explicit save restarts the second.
      {Before::Change, 0.5, 5},                             // 0.75 s since that save.
      {Before::Nothing, 0.25, 6},
  };
  int writes = 0;
  countWrites(writes);
  Preferences prefs(folder_);
  int counter = 0;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(fmt::format("row {}", i));
    const Row& row = rows[i];
    // The counter rises each time, because setting an equal value would leave the store clean and
    // the tick would have nothing to do.
    if (row.before == Before::Change) prefs.setInt("counter", ++counter);
    // The save does the writing here; the tick that follows finds the store clean and only moves
    // the time on by 0.25 s.
    if (row.before == Before::Save) {
      prefs.setInt("counter", ++counter);
      ASSERT_TRUE(prefs.save());
    }
    prefs.tick(row.seconds);
    EXPECT_EQ(writes, row.writes);
    // A clean store must match the disk, which a second store reads back. In the first row no file
    // exists yet, and the default 0 equals the untouched counter.
    if (!prefs.dirty()) {
      EXPECT_EQ(Preferences(folder_).getInt("counter"), counter);
    }
  }
}

TEST_F(PreferencesTest, TickRetriesAFailingWriteEverySecondAndLogsItOnce) {
  int attempts = 0;
  // An attempt is counted when it opens its temporary file, then made to fail at the rename. That
  // way the count also includes attempts that never finish.
  setAtomicWriteFaultForTesting([&attempts](AtomicWriteStep step) {
    if (step == AtomicWriteStep::OpenTemp) ++attempts;
    return step == AtomicWriteStep::Rename ? EACCES : 0;
  });
  Preferences prefs(folder_);
  LogCapture capture;
  prefs.setInt("k", 1);
  // The first tick tries at once. 0.5 s later it is too soon, and at 1.0 s the second attempt
  // runs, so a failed attempt restarts the wait just as a good one does. The 3 s tick still makes
  // only one attempt.
  for (const auto& [seconds, expectedAttempts] :
       {std::pair{0.25, 1}, std::pair{0.5, 1}, std::pair{0.5, 2}, std::pair{3.0, 3}}) {
    prefs.tick(seconds);
    EXPECT_EQ(attempts, expectedAttempts);
  }
  EXPECT_TRUE(prefs.dirty());
  // Three attempts failed, but ticking reports only the first, so a lasting fault does not flood
  // the log.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(contains(capture.lines()[0], "rename failed")) << capture.lines()[0];
  // Whoever calls save() is told every time.
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(capture.lines().size(), 2u);

  setAtomicWriteFaultForTesting({});
  // A full second has passed since the failed save(), so this tick writes. The value had stayed in
  // memory through every failure, and success adds no log line.
  prefs.tick(1.0);
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(Preferences(folder_).getInt("k"), 1);
  EXPECT_EQ(capture.lines().size(), 2u);
}

class PreferencesFailedWriteTest : public PreferencesTest,
                                   public testing::WithParamInterface<AtomicWriteStep> {};

// Runs once for each step of the atomic write. A first store leaves a good file, then a second
// store's save is made to fail at the chosen step.
TEST_P(PreferencesFailedWriteTest, AFailedWriteKeepsTheValuesAndLeavesAWholeFile) {
  const AtomicWriteStep failing = GetParam();
  {
    Preferences first(folder_);
    first.setInt("level", 3);
    first.setString("name", "old");
    ASSERT_TRUE(first.save());
  }
  const std::string oldBytes = readBytes(file());

  Preferences prefs(folder_);
  prefs.setInt("level", 4);
  prefs.setString("name", "new");
  std::vector<AtomicWriteStep> ran;
  setAtomicWriteFaultForTesting([&](AtomicWriteStep step) {
    // Recorded before the answer is given, so the failing step itself is in the list.
    ran.push_back(step);
    return step == failing ? EIO : 0;
  });
  LogCapture capture;
  EXPECT_FALSE(prefs.save());
  setAtomicWriteFaultForTesting({});

  // Nothing past the failed step ran: above all, no rename of a file that is not synced.
  const auto upToFailing = std::find(kAtomicWriteSteps.begin(), kAtomicWriteSteps.end(), failing);
  // The end of the range is exclusive, hence the + 1: if the third step fails, exactly the first
  // three are expected. This relies on kAtomicWriteSteps listing the steps in the order they run.
  EXPECT_EQ(ran, std::vector<AtomicWriteStep>(kAtomicWriteSteps.begin(), upToFailing + 1));
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.getInt("level"), 4);
  // One line has to name the file, the step and the system's error text, which is what a reader
  // needs to find the cause.
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string& line = capture.lines()[0];
  EXPECT_TRUE(contains(line, file().string())) << line;
  EXPECT_TRUE(contains(line, toString(failing))) << line;
  EXPECT_TRUE(contains(line, std::strerror(EIO))) << line;
  // The temporary file has to be cleaned up on failure as well, whichever step failed.
  EXPECT_TRUE(strayFiles(folder_).empty());

  // Up to the rename the old file is untouched. The folder sync comes after it, so then the new
  // file is already in place, whole, and only its durability is in doubt.
  const bool renamed = failing == AtomicWriteStep::SyncFolder;
  // The bytes must equal the old ones exactly when the rename has not happened. Both sides are
  // booleans, so a single check serves both cases.
  EXPECT_EQ(readBytes(file()) == oldBytes, !renamed);
  {
    LogCapture quiet;
    const Preferences reread(folder_);
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_EQ(reread.getInt("level"), renamed ? 4 : 3);
    EXPECT_EQ(reread.getString("name"), renamed ? "new" : "old");
  }

  // Still dirty, so the next save writes again.
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(Preferences(folder_).getInt("level"), 4);
}

// Turns a step's text into a test name, since gtest does not accept spaces there. Spaces are
// dropped and the letter after one is raised, so "ab cd" becomes "AbCd".
std::string stepName(const testing::TestParamInfo<AtomicWriteStep>& info) {
  std::string name;
  bool upper = true;
  for (char c : toString(info.param)) {
    if (c == ' ') {
      upper = true;
    } else {
      // The cast to unsigned char matters because toupper is undefined for negative values other
      // than EOF, and plain char may be signed.
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PreferencesFailedWriteTest,
                         testing::ValuesIn(kAtomicWriteSteps), stepName);

// The history and note change the file's size from save to save, so a torn write would show.
std::vector<int> historyFor(int counter) {
  // Counter 100 gives three elements, all 100. Counter 0 gives an empty array, which is also what
  // a store with no file returns, so a run killed before its first save still passes.
  return std::vector<int>(counter % 97, counter);
}
std::size_t noteLengthFor(int counter) {
  // Counter 100 gives (100 % 13) * 50 = 450 characters. The lengths repeat with another period
  // than the history's.
  return static_cast<std::size_t>(counter % 13) * 50;
}

// Saves a rising counter until killed, sending each counter on `confirmFd` once its save is done.
[[noreturn]] void saveUntilKilled(const fs::path& folder, int confirmFd) {
  // A full pipe must not stall the saves under test; a lost confirmation only weakens the check.
  ::fcntl(confirmFd, F_SETFL, O_NONBLOCK);
  Preferences prefs(folder);
  // Goes on from the last saved value, so the counter keeps rising across runs. The bound ends the
  // loop long before the counter could overflow.
  for (int counter = prefs.getInt("counter") + 1; counter < kIntMax / 2; ++counter) {
    prefs.setInt("counter", counter);
    prefs.setIntArray("history", historyFor(counter));
    prefs.setString("note", std::string(noteLengthFor(counter), 'x'));
    // _exit rather than exit, because the forked child must not run the test program's exit
    // handlers or flush its copied output buffers. The parent notices this end, as the child was
    // then not stopped by a signal.
    if (!prefs.save()) ::_exit(3);
    // Sent only after save() has returned, so the parent may demand at least this value from the
    // file. A write this small goes into a pipe whole or not at all, so no half counter can
    // arrive.
    [[maybe_unused]] const ssize_t sent = ::write(confirmFd, &counter, sizeof counter);
  }
  ::_exit(0);
}

bool readCounter(int fd, int& counter) {
  // False once the pipe is empty and its write ends are closed, which is what stops the draining
  // loop in the test.
  return ::read(fd, &counter, sizeof counter) == static_cast<ssize_t>(sizeof counter);
}

TEST_F(PreferencesTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
  constexpr int kRuns = 30;
  // Carried from run to run: all of them share one folder, so the counter on disk must never go
  // back.
  int lastLoaded = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(fmt::format("run {}", run));
    int confirmPipe[2];
    ASSERT_EQ(::pipe(confirmPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch, as saveUntilKilled does not return. Were it to, two
    // processes would go on running the tests.
    if (child == 0) {
      ::close(confirmPipe[0]);
      saveUntilKilled(folder_, confirmPipe[1]);
    }
    ::close(confirmPipe[1]);

    // Stays 0 if no confirmation arrives. The pause before the kill varies with the run, from 0 to
    // just under 8 ms; run 7 waits 7 * 1237 % 8000 = 659 microseconds.
    int confirmed = 0;
    // Odd runs wait for a first save, so the kills land deep in the loop as well as in start-up.
    if (run % 2 == 1) readCounter(confirmPipe[0], confirmed);
    ::usleep(static_cast<useconds_t>(run * 1237 % 8000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A writer that ended by itself, for instance on a failed save, would make the run prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped itself";
    // What the child sent stays readable after its death, and the last number is the highest one
    // confirmed. The loop ends only because the parent has closed its own write end.
    for (int sent = 0; readCounter(confirmPipe[0], sent);)
      confirmed = sent;
    ::close(confirmPipe[0]);

    LogCapture capture;
    const Preferences prefs(folder_);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
    const int loaded = prefs.getInt("counter");
    // The file may be ahead of the confirmation, since the kill can land after the new file is in
    // place but before the counter is sent. It may never be behind.
    EXPECT_GE(loaded, confirmed);
    EXPECT_GE(loaded, lastLoaded);
    // The history and the note must belong to the very counter that was loaded, which rules out a
    // mix of two saves.
    EXPECT_EQ(prefs.getIntArray("history"), historyFor(loaded));
    EXPECT_EQ(prefs.getString("note").size(), noteLengthFor(loaded));
    // Loading also sweeps away the temporary file a killed write left.
    EXPECT_TRUE(strayFiles(folder_).empty());
    lastLoaded = loaded;
  }
  // If no run had ever completed a save, all the checks above would have passed on an empty store.
  EXPECT_GT(lastLoaded, 0);
}

TEST_F(PreferencesTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsFromDefaults) {
  // The exact bytes of a bad file, and a piece of the message that must explain it. One row holds
  // a NaN string whose bits are those of 1.0, so the prefix alone is not enough to be accepted.
  struct Row {
    std::string bytes;
    std::string_view reason;
  };
  // Each holds a good entry too: a bad file is never half loaded.
  const Row rows[] = {
      {R"({"version":1,"int":{"good":1,)", "cannot be parsed as JSON"},
      {"", "cannot be parsed as JSON"},
      {R"({"version":1,"int":{"good":1}} and more)", "cannot be parsed as JSON"},
      {"\xff\xfe{\"version\":1}", "cannot be parsed as JSON"},
      {R"({"version":1,"int":{"good":1},"float":{"a":1e400}})", "1e400"},
      {R"([{"version":1,"int":{"good":1}}])", "the top level is not an object"},
      {"null", "the top level is not an object"},
      {std::string(100000, '[') + std::string(100000, ']'), "the top level is not an object"},
      {R"({"int":{"good":1}})", "no \"version\""},
      {R"({"version":2,"int":{"good":1}})", "unsupported version 2"},
      {R"({"version":"1","int":{"good":1}})", "unsupported version \"1\""},
      {R"({"version":1,"int":{"good":1},"colour":{}})", "unknown section \"colour\""},
      {R"({"version":1,"int":[1],"string":{"good":"x"}})", "section \"int\" is not an object"},
      {R"({"version":1,"int":{"good":1,"a":1.5}})", "\"int\" entry \"a\" is not an integer"},
      {R"({"version":1,"int":{"good":1,"a":2147483648}})", "\"a\" is out of the 32-bit range"},
      {R"({"version":1,"int":{"good":1,"a":-2147483649}})", "\"a\" is out of the 32-bit range"},
      {R"({"version":1,"int":{"good":1},"float":{"a":1e39}})", "\"a\" is out of the float range"},
      {R"({"version":1,"int":{"good":1},"float":{"a":"fast"}})", "\"a\" is not a number"},
      {R"({"version":1,"int":{"good":1},"float":{"a":"nan:0x3f800000"}})", "is not a number"},
      {R"({"version":1,"int":{"good":1},"string":{"a":null}})", "\"a\" is not a string"},
      {R"({"version":1,"int":{"good":1},"intArray":{"a":5}})", "\"a\" is not an array"},
      {R"({"version":1,"int":{"good":1},"intArray":{"a":[1,"2"]}})",
       "has element 1 that is not an integer"},
      {R"({"version":1,"int":{"good":1},"intArray":{"a":[1,4294967296]}})",
       "has element 1 that is out of the 32-bit range"},
      {R"({"version":1,"int":{"good":1,"a":1},"float":{"a":1.0}})",
       "key \"a\" is in both \"float\" and \"int\""},
  };
  // The file is written before any store exists, so nothing else has made the folder yet.
  fs::create_directories(folder_);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    // Shortened because one row is 200,000 brackets long.
    SCOPED_TRACE(row.bytes.substr(0, 80));
    writeBytes(file(), row.bytes);
    LogCapture capture;
    const Preferences prefs(folder_);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0];
    // Files moved aside by earlier rows stay in the folder, so row 0 goes to number 1, row 1 to
    // number 2 and so on.
    const fs::path aside = asideFile(file(), static_cast<int>(i) + 1);
    EXPECT_TRUE(contains(line, file().string())) << line;
    EXPECT_TRUE(contains(line, row.reason)) << line;
    EXPECT_TRUE(contains(line, aside.string())) << line;
    EXPECT_FALSE(prefs.hasKey("good"));
    EXPECT_FALSE(prefs.hasKey("a"));
    // Falling back to defaults is not a change to save. Until something is set, no new file takes
    // the place of the bad one.
    EXPECT_FALSE(prefs.dirty());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readBytes(aside), row.bytes);
  }
  // Every file moved aside got a name of its own; none was overwritten by a later one.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(readBytes(asideFile(file(), static_cast<int>(i) + 1)), rows[i].bytes) << i;
  }
  {
    Preferences prefs(folder_);
    prefs.setInt("a", 1);
    ASSERT_TRUE(prefs.save());
  }
  EXPECT_EQ(Preferences(folder_).getInt("a"), 1);
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
  // Makes a folder under the very name the preferences file should have.
  fs::create_directories(file());
  writeBytes(file() / "keep.txt", "data");
  LogCapture capture;
  Preferences prefs(folder_);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(contains(capture.lines()[0], std::strerror(EISDIR))) << capture.lines()[0];
  // The folder moves as a whole, contents included, which frees the name for the regular file
  // saved below.
  EXPECT_EQ(readBytes(asideFile(file(), 1) / "keep.txt"), "data");
  prefs.setInt("a", 1);
  EXPECT_TRUE(prefs.save());
  EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(PreferencesTest, AHandEditedFileLoads) {
  fs::create_directories(folder_);
  // Whole numbers for floats, the largest float as its shortest decimal, sections left out.
  writeBytes(file(), R"({"version": 1, "float": {"volume": 1, "big": 3.4028235e38,
                         "tiny": -1e-45, "plain": "nan"}})");
  LogCapture capture;
  const Preferences prefs(folder_);
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(prefs.getFloat("volume"), 1.0f);
  // Read as a double, 3.4028235e38 is slightly above the largest float but rounds to it, so the
  // range check has to allow for rounding.
  EXPECT_EQ(prefs.getFloat("big"), std::numeric_limits<float>::max());
  // -1e-45 is not a float itself; the nearest one is the smallest denormal, about -1.4e-45, and
  // not zero.
  EXPECT_EQ(prefs.getFloat("tiny"), -std::numeric_limits<float>::denorm_min());
  // A NaN without its bits is accepted as well as the longer form the store writes.
  EXPECT_TRUE(std::isnan(prefs.getFloat("plain")));
  EXPECT_TRUE(strayFiles(folder_).empty());
}

TEST_F(PreferencesTest, AStringThatIsNotUtf8StillSaves) {
  {
    Preferences prefs(folder_);
    prefs.setString("name", "Ana\xff");
    ASSERT_TRUE(prefs.save());
  }
  LogCapture capture;
  const Preferences prefs(folder_);
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(prefs.getString("name"), "Ana\xef\xbf\xbd");  // The bad byte became U+FFFD.
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps only the pointer to the name, so the name must outlive the object; the callers pass
  // literals. A null value unsets the variable, which is not the same as setting it to the empty
  // string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, so it is removed again rather than
    // left as an empty string.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PreferencesFolderTest, DefaultFolderFollowsXdgThenHome) {
  struct Row {
    const char* xdg;  // nullptr: unset.
    const char* expected;
  };
  const Row rows[] = {
      {"/srv/data", "/srv/data/gravelock"},
      {nullptr, "/home/ada/.local/share/gravelock"},
      {"", "/home/ada/.local/share/gravelock"},
      {"relative/data", "/home/ada/.local/share/gravelock"},  // XDG says to ignore it.
  };
  // Fixed for the whole test, so the fallback path is known whatever the machine's real home is.
  const ScopedEnv home("HOME", "/home/ada");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.xdg ? row.xdg : "(unset)");
    // Lives for one pass of the loop, so the next row starts from the original environment.
    const ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
    EXPECT_EQ(Preferences::defaultFolder(), fs::path(row.expected));
  }
}

}  // namespace
}  // namespace gl
