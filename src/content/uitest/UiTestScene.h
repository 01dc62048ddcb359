// The "UITest" scene: every UI widget and both on-screen sticks on one screen, for looking at
// and for the screenshot test.
#pragma once

namespace gl {
class World;
}

namespace gravelock {

// Registers the scene "UITest". Attach the UI service before loading it, so its selection is set.
void registerUiTestScene(gl::World& world);

}  // namespace gravelock
