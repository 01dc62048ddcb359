#include "core/StaticState.h"

#include "core/ObjectPool.h"

namespace gravelock {

void resetStaticState() {
  ObjectPool::_instance = {};
}

}  // namespace gravelock
