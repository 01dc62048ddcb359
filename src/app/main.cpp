// gravelock: the game's entry point.
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  gravelock::Options options;
  // A returned status ends the program here as its exit code, even zero, so no game starts.
  if (auto status = gravelock::parseCommandLine(argc, argv, options, std::cout, std::cerr))
    return *status;
  return gravelock::runGame(options);
}
