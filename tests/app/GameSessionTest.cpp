// A headless session of the whole game, as the program opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameSession.h"
#include "content/arena/ArenaWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"

namespace gltest {
namespace {

// A zombie kill changes a preference every time; the session writes them to disk at most once
// a second of frames, not after every frame that changed one.
TEST(GameSession, SavesChangedPreferencesAtMostOnceASecond) {
  gravelock::Options options;
  options.headless = true;
  options.dataDir = emptyFolder("gravelock-session").string();
  std::ostringstream err;
  int status = 0;
  std::unique_ptr<gravelock::GameSession> session =
      gravelock::GameSession::open(options, err, status);
  ASSERT_TRUE(session) << err.str();
  session->start();
  gl::World& world = session->world();
  gl::Preferences& prefs = session->prefs();
  for (int frame = 0; frame < 90; ++frame)
    world.frame(kArenaFrame);

  prefs.setInt("Probe", 1);
  world.frame(kArenaFrame);
  EXPECT_FALSE(prefs.dirty()) << "a second had passed since the last write";
  prefs.setInt("Probe", 2);
  int frames = 0;
  for (; prefs.dirty() && frames < 120; ++frames)
    world.frame(kArenaFrame);
  EXPECT_GE(frames, 59) << "written again a second after the last write, not before";
  EXPECT_LE(frames, 61);
}

}  // namespace
}  // namespace gltest
