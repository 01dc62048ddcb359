#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace gravelock {

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Gravelock: a top-down prison arena brawler and shooter.", "gravelock"};
  app.add_flag("--headless", options.headless, "Run without a window or sound");
  int64_t frames = 0;
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator (default 1)");
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the preferences file (default $XDG_DATA_HOME/gravelock)");
  app.add_option("--scene", options.scene, "Open this scene instead of the first one");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "gravelock: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  if (*framesOption) options.frames = frames;
  return std::nullopt;
}

}  // namespace gravelock
