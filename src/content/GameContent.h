// Registers the game's scenes, in build order, and the templates they copy from.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

void registerScenes(gl::World& world);

}  // namespace gravelock
