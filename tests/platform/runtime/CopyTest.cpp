/*
 * Checks what instantiating a template or a live object produces: which handles point into the
 * copy, when its callbacks run and where it stands in the tree. The tests build a small tree, copy
 * it through the world, then compare the copy with its source by address and by field.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace gltest {
namespace {

// Holds handles to parts of its own tree and to something outside it.
class Linker : public gl::Component {
  GL_COMPONENT(Linker)
  gl::Ref<gl::GameObject> inside;
  gl::Ref<Probe> insideProbe;
  gl::Ref<gl::GameObject> outside;
  // A list of handles has to be remapped element by element, just like the single ones.
  std::vector<gl::Ref<gl::Transform>> parts;
  int value = 0;
  bool resolvedInCreated = false;

 protected:
  // The whole copy exists when created runs, so handles into it already resolve.
  void onCreated() override { resolvedInCreated = insideProbe.get() != nullptr; }
};

TEST(Copy, TemplateCopyRemapsInsideHandlesAndKeepsOutsideOnes) {
  gl::World world;
  gl::GameObject& other = world.createObject("other");
  gl::GameObject& tpl = world.templates().create("Enemy");
  gl::GameObject& gun = world.templates().createChild(tpl, "Gun");
  // The gun's offset is local, so a copy placed at x 3 must have its gun at 3 + 0.5 = 3.5.
  gun.transform().setLocalPosition({0.5f, 0});
  Probe& gunProbe = gun.addComponent<Probe>();
  Linker& link = tpl.addComponent<Linker>();
  link.inside = gun;
  link.insideProbe = gunProbe;
  link.outside = other;
  link.parts = {tpl.transform(), gun.transform()};
  link.value = 7;

  gl::GameObject& copy = world.instantiate(tpl, {3, 4});
  Linker* l = copy.getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  gl::GameObject* copyGun = &copy.transform().child(0).gameObject();
  EXPECT_EQ(l->inside.get(), copyGun);
  EXPECT_EQ(l->insideProbe.get(), copyGun->getComponent<Probe>());
  EXPECT_EQ(l->outside.get(), &other);
  ASSERT_EQ(l->parts.size(), 2u);
  EXPECT_EQ(l->parts[0].get(), &copy.transform());
  EXPECT_EQ(l->parts[1].get(), &copyGun->transform());
  EXPECT_EQ(l->value, 7);
  EXPECT_TRUE(l->resolvedInCreated);
  EXPECT_EQ(copy.transform().position(), (gl::Vec2{3, 4}));
  EXPECT_NEAR(copyGun->transform().position().x, 3.5f, 1e-5f);

  // The template itself is untouched and never runs.
  EXPECT_EQ(link.inside.get(), &gun);
  // One frame steps the copy's probe once, while the template's probe stays at zero.
  world.frame(kFrame);
  EXPECT_EQ(gunProbe.frameSteps, 0);
  EXPECT_EQ(copyGun->getComponent<Probe>()->frameSteps, 1);
}

TEST(Copy, CreatedAndEnabledRunBeforeTheCopyIsReturned) {
  // Declared before the world, so the pointer given to the probe stays valid until the world is
  // gone.
  std::vector<std::string> j;
  gl::World world;
  gl::GameObject& tpl = world.templates().create("Bullet");
  tpl.addComponent<Probe>(&j);
  EXPECT_TRUE(j.empty());
  world.instantiate(tpl, {});
  EXPECT_EQ(j, (std::vector<std::string>{"Bullet:created", "Bullet:enabled"}));
}

TEST(Copy, ComponentCopyReturnsTheCounterpartAndLiveObjectsCanBeCopied) {
  gl::World world;
  gl::GameObject& live = world.createObject("live");
  gl::GameObject& child = world.createObject("child");
  child.transform().setParent(&live.transform());
  Probe& p = child.addComponent<Probe>();
  p.fixedSteps = 42;  // copied like any field

  // Passing a component copies the object it sits on and returns the matching component of the
  // copy. The copy gets no parent, so live still has one child.
  Probe& copied = world.instantiate(p, {1, 1});
  EXPECT_NE(&copied, &p);
  EXPECT_EQ(copied.fixedSteps, 42);
  EXPECT_EQ(copied.gameObject().name(), "child");
  EXPECT_EQ(copied.transform().parent(), nullptr) << "a copy is made of the component's object";
  EXPECT_EQ(live.transform().childCount(), 1);
}

}  // namespace
}  // namespace gltest
