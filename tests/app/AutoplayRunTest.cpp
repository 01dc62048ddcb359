// The gravelock program as a shell runs it: headless autoplayed runs and the summary they print.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct ProgramRun {
  int status = -1;
  std::string out;
};

// A fresh preference folder each time: the difficulty model stores its state there, and the
// next run would start from it.
std::string freshDataDir() {
  static int serial = 0;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      ("gravelock-run-" + std::string(test ? test->name() : "x") + "-" + std::to_string(serial++));
  std::filesystem::remove_all(folder);
  return folder.string();
}

// Standard error is dropped, or with withErrors read after standard output's lines.
ProgramRun gravelock(const std::string& args, bool withErrors = false) {
  const std::string command = std::string(GRAVELOCK_EXE) + " " + args + " --data-dir '" +
                              freshDataDir() + (withErrors ? "' 2>&1" : "' 2>/dev/null");
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.out.append(buffer, n);
  const int wait = pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return run;
}

// Every summary line of the output, parsed; the messages read with it are left out.
std::vector<json> summariesOf(const ProgramRun& run) {
  std::vector<json> lines;
  size_t at = 0;
  while (at < run.out.size()) {
    const size_t end = std::min(run.out.find('\n', at), run.out.size());
    if (end > at && run.out[at] == '{') lines.push_back(json::parse(run.out.substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

// The summary is the last line on standard output.
json summaryOf(const ProgramRun& run) {
  const std::vector<json> lines = summariesOf(run);
  return lines.empty() ? json() : lines.back();
}

// The fields that measure the machine rather than the game.
constexpr const char* kTimingFields[] = {"fps", "stepMsP50", "stepMsP99"};

json withoutTiming(json summary) {
  for (const char* key : kTimingFields)
    summary.erase(key);
  return summary;
}

// What must hold at the end of every cleared wave: the waves came one after another, the player
// model rated each once, every enemy that came was killed and counted once, and no score was
// spent, so the run's score is all the score it made.
void expectWaveEndInvariants(const std::vector<json>& lines) {
  for (size_t k = 0; k < lines.size(); ++k) {
    const json& s = lines[k];
    const int cleared = static_cast<int>(k) + 1;
    SCOPED_TRACE("after wave " + std::to_string(cleared));
    EXPECT_EQ(s["wavesCleared"], cleared);
    ASSERT_TRUE(s["difficulty"].is_array());
    ASSERT_EQ(s["difficulty"].size(), static_cast<size_t>(cleared)) << "one rating per wave";
    for (int w = 0; w < cleared; ++w)
      EXPECT_EQ(s["difficulty"][static_cast<size_t>(w)]["wave"], w + 1);
    EXPECT_EQ(s["wave"], cleared) << "the report comes before the next wave starts";
    EXPECT_EQ(s["enemiesAlive"], 0);
    EXPECT_EQ(s["enemiesKilled"], s["enemiesSpawned"]) << "each enemy that came died once";
    EXPECT_EQ(s["kills"], s["enemiesKilled"]) << "and its death was counted once";
    EXPECT_EQ(s["score"], s["scoreTotal"]);
    EXPECT_EQ(s["playerDead"], false);
    if (k > 0) {
      EXPECT_GT(s["frames"].get<int>(), lines[k - 1]["frames"].get<int>());
      EXPECT_GT(s["enemiesKilled"].get<int>(), lines[k - 1]["enemiesKilled"].get<int>());
    }
  }
}

TEST(AutoplayRun, PrintsASummaryWithTheRunsOutcome) {
  const ProgramRun run = gravelock("--headless --autoplay --frames 1500 --seed 4 --summary");
  ASSERT_EQ(run.status, 0);
  json s;
  ASSERT_NO_THROW(s = summaryOf(run)) << run.out;
  EXPECT_EQ(s["frames"], 1500);
  EXPECT_EQ(s["scene"], "GameMode");
  for (const char* key : {"playerHealth", "cash"})
    EXPECT_TRUE(s[key].is_number()) << key;
  for (const char* key :
       {"weaponId", "enemiesKilled", "wavesCleared", "score", "scoreTotal", "combo", "highestCombo",
        "kills", "criticals", "storeOpenings", "shotsFired", "purchases", "buffs"})
    EXPECT_TRUE(s[key].is_number_integer()) << key;
  EXPECT_TRUE(s["playerDead"].is_boolean());
  EXPECT_TRUE(s["difficulty"].is_array());
}

// Three waves in each mode, each in two separate processes with their own fresh preferences: a
// line per cleared wave, the loop's invariants at each, and the same lines in both but for the
// timing. Zombie waves are fought with fists alone, as the store first opens after the third.
TEST(AutoplayRun, ThreeWavesInEachModeKeepTheLoopsInvariantsAndReplayTheSame) {
  struct Case {
    const char* mode;
    int seed;
  };
  for (const Case c : {Case{"riot", 1}, Case{"zombie", 2}}) {
    SCOPED_TRACE(c.mode);
    const std::string args = std::string("--headless --autoplay --mode ") + c.mode + " --seed " +
                             std::to_string(c.seed) + " --summary-every 1 --stop-after-waves 3";
    const ProgramRun first = gravelock(args);
    const ProgramRun second = gravelock(args);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    const std::vector<json> lines = summariesOf(first), again = summariesOf(second);
    ASSERT_EQ(lines.size(), 3u) << first.out;
    expectWaveEndInvariants(lines);
    EXPECT_EQ(lines.back()["mode"], c.mode);
    ASSERT_EQ(again.size(), lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      for (const char* key : kTimingFields)
        EXPECT_TRUE(lines[k][key].is_number()) << key << " is measured headless";
      EXPECT_EQ(withoutTiming(lines[k]), withoutTiming(again[k])) << "line " << k + 1;
    }
  }
}

// A line every N waves, and the closing summary besides when asked for.
TEST(AutoplayRun, SummaryEveryTwoWavesPrintsALineEachSecondWave) {
  const ProgramRun run = gravelock(
      "--headless --autoplay --mode riot --seed 1 --summary-every 2 --stop-after-waves 4 "
      "--summary");
  ASSERT_EQ(run.status, 0);
  const std::vector<json> lines = summariesOf(run);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0]["wavesCleared"], 2);
  EXPECT_EQ(lines[1]["wavesCleared"], 4);
  EXPECT_EQ(withoutTiming(lines[2]), withoutTiming(lines[1])) << "it stopped where it reported";
}

// Without --frames the run goes on until the game ends: here, with the novice's last life. The
// cap is far beyond where it falls, so reaching it would mean the end went unnoticed.
TEST(AutoplayRun, WithoutFramesItEndsWithTheInmatesDeath) {
  const ProgramRun run =
      gravelock("--headless --autoplay=novice --seed 11 --summary --max-frames 72000");
  ASSERT_EQ(run.status, 0);
  const json s = summaryOf(run);
  EXPECT_EQ(s["playerDead"], true);
  EXPECT_LT(s["frames"].get<int>(), 72000);
  EXPECT_GT(s["enemiesKilled"].get<int>(), 0) << "it fought before it fell";
}

// Without --frames a run goes on until the game ends; the cap ends one that doesn't.
TEST(AutoplayRun, TheFrameCapEndsARunThatHasNotEnded) {
  const ProgramRun run = gravelock("--headless --autoplay --max-frames 300 --summary", true);
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--max-frames limit"), std::string::npos) << "and says so";
  const json s = summaryOf(run);
  EXPECT_EQ(s["frames"], 300);
  EXPECT_EQ(s["playerDead"], false);
}

}  // namespace
