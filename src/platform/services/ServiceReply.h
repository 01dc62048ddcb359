// ServiceReply: what an outside service answered to one request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gl {

enum class ServiceStatus : uint8_t { Ok, NotAvailable, Failed };

inline constexpr std::string_view kNotAvailable = "not available";

struct ServiceReply {
  ServiceStatus status = ServiceStatus::Failed;
  std::string message;  // for the log

  bool ok() const { return status == ServiceStatus::Ok; }
  static ServiceReply notAvailable() {
    return {ServiceStatus::NotAvailable, std::string(kNotAvailable)};
  }
};

// Replies always come on a later frame, so a component that asks must capture a Ref to itself
// and test it, never a bare `this`. An empty callback asks for no reply.
using ReplyCallback = std::function<void(const ServiceReply&)>;

}  // namespace gl
