#include "core/StaticState.h"

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"

namespace gravelock {

void resetStaticState() {
  ObjectPool::_instance = {};
  StaticVariables::reset();
}

}  // namespace gravelock
