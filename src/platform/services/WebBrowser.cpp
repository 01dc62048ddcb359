/*
 * Logs the first request only, and posts the "not available" reply to the queue instead of calling
 * back directly.
 */
#include "platform/services/WebBrowser.h"

#include <string>

#include "platform/Log.h"

namespace gl {

void PlainWebBrowser::open(std::string_view, ReplyCallback done) {
  if (!told_) {
    told_ = true;
    log("Web browser: " + std::string(kNotAvailable));
  }
  if (done) replies_.post([done = std::move(done)] { done(ServiceReply::notAvailable()); });
}

}  // namespace gl
