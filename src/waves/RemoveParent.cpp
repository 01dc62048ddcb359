/*
 * Makes its object a root of the scene, so its former parent no longer moves it.
 */
#include "waves/RemoveParent.h"

namespace gravelock {

void RemoveParent::onFirstFrame() {
  transform().setParent(nullptr);
}

}  // namespace gravelock
