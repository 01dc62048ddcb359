// GalleryScene: the "Gallery" scene — every generated sprite on one screen with its name, for
// reviewing the art at a glance (gravelock --scene Gallery --screenshot gallery.png).
#pragma once

#include "content/gallery/GalleryLayout.h"
#include "platform/runtime/Component.h"

namespace gl {
class World;
}

namespace gravelock {

namespace art {
class SpriteAtlas;
}

namespace gallery {

inline constexpr const char* kSceneName = "Gallery";

// Keeps a box of the world in view whatever the screen's shape: the camera centred on it and
// sized so the whole box fits.
class FitCameraToBox : public gl::Component {
  GL_COMPONENT(FitCameraToBox)

  Box box;

  static float orthographicSizeFor(const Box& box, float aspect);

 protected:
  void onFrameStep() override;
};

// Lays out the atlas for a 16:9 screen, which the 1920 × 1080 and 3840 × 2160 shots are.
void buildGallery(gl::World& world, const art::SpriteAtlas& atlas);

}  // namespace gallery
}  // namespace gravelock
