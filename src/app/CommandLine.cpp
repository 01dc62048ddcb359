/*
 * Turns argv into Options with CLI11. Plain fields are bound to the parser and written as it
 * reads; values whose absence means something, and the size text, go through locals that are
 * copied over once parsing has succeeded and the option was really given. Checks on a single value
 * run inside the parser, and the one rule that joins two options runs after it. A returned status
 * tells the caller to stop, nullopt to go on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace gravelock {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// "WxH", each side a whole number of pixels in range.
bool readSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, and both halves must be used up entirely: 800x600 gives 800 and 600,
  // while 800x600x2 fails because the second number stops at the next x. A failure can leave width
  // already written, as 800xabc does, so the outputs mean nothing after false.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto w = std::from_chars(text.data(), text.data() + x, width);
  auto h = std::from_chars(text.data() + x + 1, end, height);
  return w.ec == std::errc{} && w.ptr == text.data() + x && h.ec == std::errc{} && h.ptr == end &&
         x > 0 && width >= kMinSide && width <= kMaxSide && height >= kMinSide &&
         height <= kMaxSide;
}

// Wants at least one character before the extension, so a bare .png is refused while a.PNG passes.
bool endsWithPng(const std::string& path) {
  if (path.size() < 5) return false;
  std::string ext = path.substr(path.size() - 4);
  // Goes through unsigned char because std::tolower is undefined for most negative values, which a
  // plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Gravelock: a top-down prison arena brawler and shooter.", "gravelock"};
  app.add_flag("--headless", options.headless, "Run without a window or sound");
  // Options keeps this as an optional, so the number lands here first and framesOption later tells
  // whether it was given.
  int64_t frames = 0;
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator (default 1)");
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the preferences file (default $XDG_DATA_HOME/gravelock)");
  app.add_option("--scene", options.scene, "Open this scene instead of the first one");
  app.add_option("--screenshot", options.screenshot,
                 "Draw off-screen, without a display, and save the last frame (after --frames, "
                 "default 2) as this PNG file")
      ->check(CLI::Validator(
          [](const std::string& path) {
            return endsWithPng(path) ? std::string() : "the screenshot must be a .png file";
          },
          "FILE.png"));
  std::string size;
  auto* sizeOption = app.add_option("--size", size,
                                    "Size of the window or screenshot in pixels (default 1280x720)")
                         ->check(CLI::Validator(
                             [](const std::string& text) {
                               // Scratch values: options gets its size after parsing, once this
                               // check has passed.
                               int w = 0, h = 0;
                               return readSize(text, w, h)
                                          ? std::string()
                                          : "the size must read WxH, each side 16 to 8192";
                             },
                             "WxH"));
  app.add_option("--mode", options.mode, "Game mode of the arena: riot (default) or zombie")
      ->check(CLI::IsMember({"riot", "zombie"}));
  auto* waveOption = app.add_option("--wave", options.wave, "Riot mode: start at wave N (1 to 50)")
                         ->check(CLI::Range(1, 50));
  app.add_flag("--summary", options.summary, "Print a JSON summary of the run at exit");
  int summaryEvery = 0;
  auto* summaryEveryOption =
      app.add_option("--summary-every", summaryEvery,
                     "Also print a summary line each time N more waves are cleared")
          ->check(CLI::PositiveNumber);
  int stopAfterWaves = 0;
  auto* stopAfterWavesOption =
      app.add_option("--stop-after-waves", stopAfterWaves, "Stop once N waves are cleared")
          ->check(CLI::PositiveNumber);
  app.add_flag("--debug-panel", options.debugPanel,
               "Show the difficulty model's debug panel (F3 toggles it, F4 evaluates now)");
  // Its value is optional, so --autoplay alone picks the first style and --autoplay=STYLE
  // another.
  std::string autoplay;
  const std::vector<std::string> styles(std::begin(kAutoplayStyles), std::end(kAutoplayStyles));
  auto* autoplayOption =
      app.add_option("--autoplay", autoplay,
                     "A bot plays through injected input. Headless and without --frames, the run "
                     "ends when the game does")
          ->expected(0, 1)
          ->default_str(styles.front())
          ->type_name("[=STYLE]")
          ->check(CLI::IsMember(styles));
  int64_t maxFrames = 0;
  auto* maxFramesOption =
      app.add_option("--max-frames", maxFrames,
                     "Stop a run after N frames at most (headless default " +
                         std::to_string(kDefaultMaxFrames) + ", sixty minutes of game time)")
          ->check(CLI::PositiveNumber);
  try {
    // Throws for help as well as for errors. CallForHelp derives from ParseError, so it has to be
    // caught first, or --help would end with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "gravelock: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  // Checked after parsing because the two options can come in either order.
  if (*waveOption && options.mode == "zombie") {
    err << "gravelock: --wave: zombie runs always start at wave 1\n\n" << app.help();
    return 2;
  }
  // Copied only when given, since 0 is not the same as absent: frames at 0 would stop the run
  // before its first frame, and summaryEvery at 0 would be a zero divisor in the summary reports.
  if (*framesOption) options.frames = frames;
  if (*autoplayOption) options.autoplay = autoplay;
  if (*maxFramesOption) options.maxFrames = maxFrames;
  if (*summaryEveryOption) options.summaryEvery = summaryEvery;
  if (*stopAfterWavesOption) options.stopAfterWaves = stopAfterWaves;
  // Can't fail here: the option's check already ran the same function on this text.
  if (*sizeOption) readSize(size, options.width, options.height);
  return std::nullopt;
}

}  // namespace gravelock
