// SendData: for now only its shared state; its behaviour comes with the difficulty telemetry.
#pragma once

#include <string>

namespace gravelock {

struct SendData {
  static constexpr const char* kDefaultURL = "http://127.0.0.1:8080/";
  // A setting, not game state: where the telemetry goes; a local endpoint unless configured.
  static inline std::string URL = kDefaultURL;

  static void resetStatics() { URL = kDefaultURL; }
};

}  // namespace gravelock
