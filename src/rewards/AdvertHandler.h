// AdvertHandler: for now only its shared state; its behaviour comes with the rewards.
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class AdvertHandler : public gl::Component {
  GL_COMPONENT(AdvertHandler)

  // Set when it is created; advert callers reach it through this.
  static inline gl::Ref<AdvertHandler> instance;

  static void resetStatics() { instance = {}; }
};

}  // namespace gravelock
