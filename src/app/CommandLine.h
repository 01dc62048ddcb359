// The command line shared by play, tests and benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace gravelock {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  uint64_t seed = 1;
  std::string dataDir;     // empty: the user's data folder
  std::string scene;       // empty: the first scene of the build order
  std::string screenshot;  // a PNG of the last frame, drawn off-screen; empty: none
  int width = 1280;        // of the window, or of the off-screen frame
  int height = 720;
  std::string mode = "riot";  // or "zombie"
  int wave = 0;               // riot start wave; 0: the level's own
  bool summary = false;       // print a JSON summary of the run at exit
  // Also print one each time this many more waves are cleared.
  std::optional<int> summaryEvery;
  // Stop once this many waves are cleared (after their summary line, if one is due).
  std::optional<int> stopAfterWaves;
  bool debugPanel = false;  // start with the player model's debug panel shown
  // The bot's style when a bot plays (--autoplay[=STYLE]); none: a person plays.
  std::optional<std::string> autoplay;
  // A cap on the frames of a run, so a stuck run always ends; none: uncapped. Headless runs
  // without one get kDefaultMaxFrames.
  std::optional<int64_t> maxFrames;
};

// Sixty minutes of game time in headless frames (1/60 s each): where a stuck run stops.
constexpr int64_t kDefaultMaxFrames = 60 * 60 * 60;

// Frames a screenshot run takes when --frames does not say: the scene's first frame, and the
// one after it that shows what the first set in motion.
constexpr int64_t kScreenshotFrames = 2;

// Fills options from argv. Returns an exit status when the program should stop at once:
// 0 after --help, 2 after a wrong option or value (the usage has then been printed to err).
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace gravelock
