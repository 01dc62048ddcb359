#include "waves/destroyafterseconds.h"

#include "core/ObjectPool.h"

namespace gravelock {

const gl::InvokeTable* destroyafterseconds::invokeTable() const {
  static const auto table = gl::InvokeTable::of<destroyafterseconds>(
      {{"waittilldie", &destroyafterseconds::waittilldie}});
  return &table;
}

void destroyafterseconds::onEnabled() {
  // Switched off and on again without the pool: the earlier removal must not cut this life short.
  cancelInvoke("waittilldie");
  invoke("waittilldie", removetime);
}

void destroyafterseconds::waittilldie() {
  ObjectPool::instance(world()).Recycle(gameObject());
}

}  // namespace gravelock
