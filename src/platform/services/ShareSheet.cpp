/*
 * Shares nothing: text and image are ignored, and a callback, if given, gets a not-available reply
 * on a later frame.
 */
#include "platform/services/ShareSheet.h"

#include <string>

#include "platform/Log.h"

namespace gl {

void PlainShareSheet::share(std::string_view, const std::filesystem::path&, ReplyCallback done) {
  if (!told_) {
    told_ = true;
    log("Share sheet: " + std::string(kNotAvailable));
  }
  if (done) replies_.post([done = std::move(done)] { done(ServiceReply::notAvailable()); });
}

}  // namespace gl
