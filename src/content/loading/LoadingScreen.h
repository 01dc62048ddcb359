// LoadingScreen: the scene "LoadingScreen" that most changes of scene pass through — a dark
// screen with a progress bar while the scene stored under "LevelToLoad" loads behind it.
#pragma once

namespace gl {
class World;
}

namespace gravelock::loading {

void buildLoadingScreen(gl::World& world);
void registerLoadingScreen(gl::World& world);

}  // namespace gravelock::loading
