// WebBrowser: opens a web address outside the game, and the plain local stand-in that answers
// "not available" and never hands the address to anything.
#pragma once

#include <string_view>

#include "platform/services/ReplyQueue.h"
#include "platform/services/ServiceReply.h"

namespace gl {

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  virtual void open(std::string_view address, ReplyCallback done) = 0;
};

class PlainWebBrowser final : public WebBrowser {
 public:
  explicit PlainWebBrowser(ReplyQueue& replies) : replies_(replies) {}
  void open(std::string_view address, ReplyCallback done) override;

 private:
  ReplyQueue& replies_;
  bool told_ = false;
};

}  // namespace gl
