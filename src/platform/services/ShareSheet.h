// ShareSheet: hands a text and an image to the system's sharing, and the plain local stand-in
// that answers "not available".
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/services/ReplyQueue.h"
#include "platform/services/ServiceReply.h"

namespace gl {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // An empty image path shares the text alone.
  virtual void share(std::string_view text, const std::filesystem::path& image,
                     ReplyCallback done) = 0;
};

class PlainShareSheet final : public ShareSheet {
 public:
  explicit PlainShareSheet(ReplyQueue& replies) : replies_(replies) {}
  void share(std::string_view text, const std::filesystem::path& image,
             ReplyCallback done) override;

 private:
  ReplyQueue& replies_;
  bool told_ = false;
};

}  // namespace gl
