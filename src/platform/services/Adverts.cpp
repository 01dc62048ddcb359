/*
 * Never shows an advert: a request with a callback gets Failed on a later frame, and only the
 * first request is logged.
 */
#include "platform/services/Adverts.h"

#include <string>

#include "platform/Log.h"
#include "platform/services/ServiceReply.h"

namespace gl {

void PlainAdverts::show(AdvertKind, std::string_view, AdvertCallback done) {
  if (!told_) {
    told_ = true;
    log("Adverts: " + std::string(kNotAvailable));
  }
  if (done) replies_.post([done = std::move(done)] { done(AdvertResult::Failed); });
}

}  // namespace gl
