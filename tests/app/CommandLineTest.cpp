/*
 * Feeds argument lists to parseCommandLine and checks the status it returns, the usage text and
 * the fields it fills in. An empty status means the program may go on; a number is the exit status
 * to stop with. Two tables drive most of the checks, one for acceptance and refusal, the other for
 * the automatic play options, and a single test covers the general values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct ParseCase {
  std::vector<const char*> args;
  // Empty for an accepted line, 0 for --help, 2 for a wrong option or value.
  std::optional<int> exitStatus;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace; a
// failing row then reads as the command typed.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << "gravelock";
  for (const char* a : c.args)
    *os << " " << a;
}
class CommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLine, WrongOptionsAndValuesStopWithStatusTwo) {
  // The program's name fills argv[0], as it would in main, so a row lists just what follows it.
  std::vector<const char*> argv{"gravelock"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  gravelock::Options options;
  std::ostringstream out, err;
  auto status =
      gravelock::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  EXPECT_EQ(status, GetParam().exitStatus);
  // An empty optional never equals 2, so accepted lines and --help skip the usage check.
  if (status == 2) {
    EXPECT_NE(err.str().find("Usage"), std::string::npos) << err.str();
  }
}

// Several rows sit just outside a range: wave 0 and wave 51 are refused, as are zero frames and a
// zero-width size. Others test combinations: --wave passes with riot but is refused with zombie.
// "ghost" is refused both joined to --autoplay by "=" and as a separate word.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(ParseCase{{}, std::nullopt},
                    ParseCase{{"--headless", "--frames", "600"}, std::nullopt},
                    ParseCase{{"--help"}, 0}, ParseCase{{"--no-such-option"}, 2},
                    ParseCase{{"--frames", "abc"}, 2}, ParseCase{{"--frames", "0"}, 2},
                    ParseCase{{"--frames", "-5"}, 2}, ParseCase{{"--seed", "x"}, 2},
                    ParseCase{{"--scene"}, 2}, ParseCase{{"stray"}, 2},
                    ParseCase{{"--screenshot", "shot.png", "--size", "800x600"}, std::nullopt},
                    ParseCase{{"--screenshot", "shot.jpg"}, 2}, ParseCase{{"--size", "0x720"}, 2},
                    ParseCase{{"--size", "axb"}, 2},
                    ParseCase{{"--mode", "zombie", "--summary", "--debug-panel"}, std::nullopt},
                    ParseCase{{"--mode", "riot", "--wave", "11"}, std::nullopt},
                    ParseCase{{"--mode", "ghost"}, 2}, ParseCase{{"--wave", "0"}, 2},
                    ParseCase{{"--wave", "51"}, 2},
                    ParseCase{{"--mode", "zombie", "--wave", "3"}, 2},
                    ParseCase{{"--autoplay"}, std::nullopt},
                    ParseCase{{"--autoplay", "--headless"}, std::nullopt},
                    ParseCase{{"--autoplay=novice", "--max-frames", "500"}, std::nullopt},
                    ParseCase{{"--summary-every", "2", "--stop-after-waves", "3"}, std::nullopt},
                    ParseCase{{"--summary-every", "0"}, 2}, ParseCase{{"--summary-every"}, 2},
                    ParseCase{{"--stop-after-waves", "-1"}, 2}, ParseCase{{"--autoplay=ghost"}, 2},
                    ParseCase{{"--autoplay", "ghost"}, 2}, ParseCase{{"--max-frames", "0"}, 2},
                    ParseCase{{"--max-frames", "x"}, 2}, ParseCase{{"--max-frames"}, 2}));

TEST(CommandLineValues, AreReadIntoTheOptions) {
  // The count passed to the parser below is written by hand: ten entries, the program's name
  // included. Change both together.
  const char* argv[] = {"gravelock", "--headless", "--frames", "42",      "--seed",
                        "9",         "--data-dir", "/tmp/x",   "--scene", "Gallery"};
  gravelock::Options o;
  std::ostringstream out, err;
  ASSERT_EQ(gravelock::parseCommandLine(10, argv, o, out, err), std::nullopt);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 42);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, "Gallery");
  EXPECT_EQ(o.autoplay, std::nullopt) << "a person plays unless asked";
  EXPECT_EQ(o.maxFrames, std::nullopt);
}

// One command line and the values expected from it; an empty optional means the option must stay
// unset. The last two members have defaults, so rows that don't concern them can leave them out.
struct AutoplayCase {
  std::vector<const char*> args;
  std::optional<std::string> style;
  std::optional<int64_t> maxFrames;
  std::optional<int> summaryEvery = std::nullopt;
  std::optional<int> stopAfterWaves = std::nullopt;
};
void PrintTo(const AutoplayCase& c, std::ostream* os) {
  *os << "gravelock";
  for (const char* a : c.args)
    *os << " " << a;
}
class AutoplayOptions : public testing::TestWithParam<AutoplayCase> {};

TEST_P(AutoplayOptions, AreReadIntoTheOptions) {
  std::vector<const char*> argv{"gravelock"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  gravelock::Options o;
  std::ostringstream out, err;
  // Stops here if the line is refused, since the fields would then prove nothing; the parser's own
  // message is shown with the failure.
  ASSERT_EQ(gravelock::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, out, err),
            std::nullopt)
      << err.str();
  EXPECT_EQ(o.autoplay, GetParam().style);
  EXPECT_EQ(o.maxFrames, GetParam().maxFrames);
  EXPECT_EQ(o.summaryEvery, GetParam().summaryEvery);
  EXPECT_EQ(o.stopAfterWaves, GetParam().stopAfterWaves);
}

// A bare --autoplay must read as "skilled", while --max-frames alone must not switch it on. The
// last row uses different numbers, 5 and 10, so swapping the two wave options would fail. Its
// empty third value has to be written out because the members are filled by position.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayOptions,
    testing::Values(AutoplayCase{{"--autoplay"}, "skilled", std::nullopt},
                    AutoplayCase{{"--autoplay=novice", "--headless"}, "novice", std::nullopt},
                    AutoplayCase{{"--autoplay", "--max-frames", "900"}, "skilled", 900},
                    AutoplayCase{{"--max-frames", "12"}, std::nullopt, 12},
                    AutoplayCase{{"--autoplay", "--summary-every", "5", "--stop-after-waves", "10"},
                                 "skilled",
                                 std::nullopt,
                                 5,
                                 10}));

}  // namespace
