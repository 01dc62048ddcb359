// Adverts: rewarded videos and full-screen adverts at named placements, and the plain local
// stand-in that never has one ready.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/services/ReplyQueue.h"

namespace gl {

enum class AdvertKind : uint8_t { Rewarded, FullScreen };
enum class AdvertResult : uint8_t { Finished, Skipped, Failed };

inline constexpr std::string_view kMainMenuPlacement = "MainMenu";
inline constexpr std::string_view kGameScreenPlacement = "GameScreen";

// A rewarded advert earns its reward only when the result is Finished. As with every outside
// service, the result comes on a later frame.
using AdvertCallback = std::function<void(AdvertResult)>;

class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual bool isReady(AdvertKind kind, std::string_view placement) const = 0;
  virtual void show(AdvertKind kind, std::string_view placement, AdvertCallback done) = 0;
};

class PlainAdverts final : public Adverts {
 public:
  explicit PlainAdverts(ReplyQueue& replies) : replies_(replies) {}
  bool isReady(AdvertKind, std::string_view) const override { return false; }
  void show(AdvertKind kind, std::string_view placement, AdvertCallback done) override;

 private:
  ReplyQueue& replies_;
  bool told_ = false;
};

}  // namespace gl
