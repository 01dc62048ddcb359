// The gravelock program as a shell runs it: headless autoplayed runs and the summary they print.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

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

// The summary is the last line on standard output.
json summaryOf(const ProgramRun& run) {
  std::string text = run.out;
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  const size_t start = text.rfind('\n');
  return json::parse(start == std::string::npos ? text : text.substr(start + 1));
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

TEST(AutoplayRun, TheSameSeedPrintsTheSameSummary) {
  const std::string args = "--headless --autoplay --frames 2400 --seed 9 --summary";
  const ProgramRun first = gravelock(args);
  const ProgramRun second = gravelock(args);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

// Without --frames the run goes on until the game ends: here, with the bot's last life. The cap
// is far beyond where this bot falls, so reaching it would mean the end went unnoticed.
TEST(AutoplayRun, WithoutFramesItEndsWithTheInmatesDeath) {
  const ProgramRun run = gravelock("--headless --autoplay --seed 1 --summary --max-frames 72000");
  ASSERT_EQ(run.status, 0);
  const json s = summaryOf(run);
  EXPECT_EQ(s["playerDead"], true);
  EXPECT_LT(s["frames"].get<int>(), 72000);
  EXPECT_GT(s["enemiesKilled"].get<int>(), 0) << "it fought before it fell";
}

// With a gun it keeps its distance and the store keeps it armed and healed: a riot run on this
// seed gets past the third wave, and the difficulty model rates every wave it cleared.
TEST(AutoplayRun, ARiotRunClearsThreeWaves) {
  const ProgramRun run =
      gravelock("--headless --autoplay --mode riot --seed 1 --summary --max-frames 72000");
  ASSERT_EQ(run.status, 0);
  const json s = summaryOf(run);
  const int cleared = s["wavesCleared"].get<int>();
  EXPECT_GE(cleared, 3);
  ASSERT_TRUE(s["difficulty"].is_array());
  EXPECT_EQ(static_cast<int>(s["difficulty"].size()), cleared);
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
