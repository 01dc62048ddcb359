/*
 * Publishes itself as instance on its first frame; the reference is empty before that.
 */
#include "waves/ChosenWaveHandler.h"

namespace gravelock {

gl::Ref<ChosenWaveHandler> ChosenWaveHandler::instance;

void ChosenWaveHandler::onFirstFrame() {
  instance = *this;
}

}  // namespace gravelock
