/*
 * Loads scenes into a world and checks when the old objects go and the new ones appear. A fixture
 * registers four scene builders; loading a scene runs its builder, which makes a root and a child
 * whose probes write to one journal. loadSceneNow acts inside the call, while the plain, additive
 * and background loads wait for a frame, so those tests request a load and then advance the world
 * before looking at the current scene, the objects found by name or the journal.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/Log.h"

namespace gltest {
namespace {

struct Scenes {
  std::vector<std::string> journal;  // outlives the world
  gl::World world;
  Scenes() {
    for (const char* name : {"Menu", "Arena", "DeathScreen", "Loading"}) {
      // The builder is kept and called for later loads, so it captures this and the fixture must
      // stay where it was constructed. name is a pointer to a string literal and stays valid after
      // the loop.
      world.scenes().registerScene(name, [this, name](gl::World& w) {
        gl::GameObject& root = w.createObject(std::string(name) + "Root");
        root.addComponent<Probe>(&journal);
        gl::GameObject& child = w.createObject(std::string(name) + "Child");
        child.transform().setParent(&root.transform());
        child.addComponent<Probe>(&journal);
      });
    }
  }
  const std::string& current() { return world.scenes().currentScene()->name(); }
};

TEST(Scene, BuildOrderIsRegistrationOrder) {
  Scenes s;
  EXPECT_EQ(s.world.scenes().sceneCount(), 4);
  EXPECT_EQ(s.world.scenes().nameAt(1), "Arena");
  EXPECT_EQ(s.world.scenes().buildIndexOf("DeathScreen"), 2);
  EXPECT_EQ(s.world.scenes().buildIndexOf("Nowhere"), -1);
}

TEST(Scene, SingleLoadReplacesAtTheEndOfTheFrameAndKeepsSurvivors) {
  Scenes s;
  s.world.scenes().loadSceneNow("Menu");
  // A scene is activated as a whole: both created callbacks come before the first enabled one, so
  // either object is set up before the other is enabled.
  EXPECT_EQ(s.journal, (std::vector<std::string>{"MenuRoot:created", "MenuChild:created",
                                                 "MenuRoot:enabled", "MenuChild:enabled"}));
  gl::GameObject& keeper = s.world.createObject("Music");
  s.world.dontDestroyOnLoad(keeper);
  gl::Ref<gl::GameObject> menuRoot(s.world.find("MenuRoot"));

  s.journal.clear();
  s.world.scenes().loadScene("Arena");
  EXPECT_EQ(s.current(), "Menu") << "requests wait for the end of the frame";
  s.world.frame(kFrame);
  EXPECT_EQ(s.current(), "Arena");
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(s.journal.front(), "MenuRoot:first") << "the old scene ran its frame first";
  EXPECT_NE(std::find(s.journal.begin(), s.journal.end(), "MenuChild:destroyed"), s.journal.end());
  EXPECT_NE(s.world.find("Music"), nullptr);
  EXPECT_NE(s.world.find("ArenaChild"), nullptr);

  // Objects made at run time belong to the current scene and go with it.
  s.world.createObject("_ObjectPool");
  s.world.scenes().loadScene("Menu");
  s.world.frame(kFrame);
  EXPECT_EQ(s.world.find("_ObjectPool"), nullptr);
  EXPECT_NE(s.world.find("Music"), nullptr);
}

TEST(Scene, AdditiveLoadLaysASceneOnTopAndKeepsTheCurrentOne) {
  Scenes s;
  s.world.scenes().loadSceneNow("Arena");
  s.world.scenes().loadSceneAdditive("DeathScreen");
  s.world.frame(kFrame);
  EXPECT_EQ(s.current(), "Arena");
  EXPECT_NE(s.world.find("ArenaRoot"), nullptr);
  EXPECT_NE(s.world.find("DeathScreenRoot"), nullptr);
  EXPECT_EQ(s.world.scenes().loadedScenes().size(), 2u);

  // Reloading the arena takes the scene on top away too.
  s.world.scenes().loadScene("Arena");
  s.world.frame(kFrame);
  EXPECT_EQ(s.world.find("DeathScreenRoot"), nullptr);
  EXPECT_EQ(s.world.scenes().loadedScenes().size(), 1u);
}

TEST(Scene, BackgroundLoadHoldsActivationUntilAllowed) {
  Scenes s;
  s.world.scenes().loadSceneNow("Loading");
  auto load = s.world.scenes().loadSceneAsync("Arena");
  // Set before the first frame, so that the load cannot activate on its own.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  s.journal.clear();
  runFrames(s.world, 5);
  // A held load stops at 0.9; the last tenth is reached when activation is allowed and a frame has
  // run.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(s.world.find("ArenaRoot"), nullptr) << "built but not active";
  EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "ArenaRoot:created"), 0);
  EXPECT_NE(s.world.find("LoadingRoot"), nullptr);

  load->allowSceneActivation = true;
  s.world.frame(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(s.current(), "Arena");
  EXPECT_NE(s.world.find("ArenaRoot"), nullptr);
  EXPECT_EQ(s.world.find("LoadingRoot"), nullptr);
}

TEST(Scene, UnknownNamesAreLoggedAndChangeNothing) {
  Scenes s;
  s.world.scenes().loadSceneNow("Menu");
  gl::LogCapture logs;
  s.world.scenes().loadScene("Nowhere");
  // An unknown name still yields a load object, done by the end of the frame, so code that waits
  // on it does not wait for ever.
  auto load = s.world.scenes().loadSceneAsync("Nowhere");
  s.world.frame(kFrame);
  EXPECT_TRUE(logs.contains("Nowhere"));
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(s.current(), "Menu");
}

}  // namespace
}  // namespace gltest
