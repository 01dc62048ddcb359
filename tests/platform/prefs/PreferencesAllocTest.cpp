// Its own program: it counts the global operator new to see what saving while playing costs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/Preferences.h"
#include "support/CountingNew.h"

namespace gltest {
namespace {

namespace fs = std::filesystem;

// Zombie kills change a preference every time, so a zombie wave saves every second of it.
TEST(PreferencesAllocation, SavingChangedNumbersAllocatesNothingOnceWritten) {
  const fs::path folder =
      fs::path(testing::TempDir()) /
      ("gravelock-prefs-alloc-" + std::to_string(static_cast<long>(::getpid())));
  fs::remove_all(folder);
  {
    gl::Preferences prefs(folder);
    prefs.setInt("ZombiesKilled", 1);
    prefs.setFloat("Volume", 0.5f);
    prefs.setString("LevelToLoad", "GameMode");
    prefs.setIntArray("Weapons", {1, 0, 1});
    ASSERT_TRUE(prefs.save());

    const size_t before = allocationCount();
    for (int kill = 2; kill < 40; ++kill) {
      prefs.setInt("ZombiesKilled", kill);
      prefs.setFloat("Volume", 0.5f + static_cast<float>(kill) * 0.01f);
      ASSERT_TRUE(prefs.save());
    }
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_EQ(gl::Preferences(folder).getInt("ZombiesKilled"), 39);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gltest
