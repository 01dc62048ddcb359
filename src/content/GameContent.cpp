#include "content/GameContent.h"

#include "platform/runtime/World.h"

namespace gravelock {

void registerScenes(gl::World& world) {
  // The showcase of what content can draw; it opens the game until the front end has scenes.
  world.scenes().registerScene("Gallery", [](gl::World& w) {
    gl::GameObject& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
  });
}

}  // namespace gravelock
