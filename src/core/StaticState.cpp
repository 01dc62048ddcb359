#include "core/StaticState.h"

namespace gravelock {

void resetStaticState() {
  // No game subsystem holds class-level state yet; each one adds its reset call here.
}

}  // namespace gravelock
