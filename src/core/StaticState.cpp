#include "core/StaticState.h"

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "presentation/PresentationStatics.h"

namespace gravelock {

void resetStaticState() {
  ObjectPool::_instance = {};
  StaticVariables::reset();
  resetPresentationStatics();
}

}  // namespace gravelock
