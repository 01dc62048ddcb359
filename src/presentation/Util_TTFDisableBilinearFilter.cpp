/*
 * Checks the textures every frame and writes only where the mode differs.
 */
#include "presentation/Util_TTFDisableBilinearFilter.h"

namespace gravelock {

void Util_TTFDisableBilinearFilter::onFrameStep() {
  for (const std::shared_ptr<gl::Texture>& t : _ttf)
    if (t && t->filterMode() != _filter) t->setFilterMode(_filter);
}

}  // namespace gravelock
