// Util_TTFDisableBilinearFilter: keeps a set of fonts' textures at one filter mode.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/runtime/Component.h"

namespace gravelock {

class Util_TTFDisableBilinearFilter : public gl::Component {
  GL_COMPONENT(Util_TTFDisableBilinearFilter)

  // The fonts' main textures (their glyph atlases); an empty entry is a font without one.
  std::vector<std::shared_ptr<gl::Texture>> _ttf;
  gl::FilterMode _filter = gl::FilterMode::Point;

 protected:
  void onFrameStep() override;
};

}  // namespace gravelock
