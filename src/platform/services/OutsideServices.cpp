/*
 * Ties the plain services to one shared reply queue and stays registered with the world for life,
 * so that replies get delivered.
 */
#include "platform/services/OutsideServices.h"

#include "platform/runtime/World.h"

namespace gl {

// The queue must be built before the implementations, because each keeps a reference to it.
OutsideServices::OutsideServices(World& world)
    : world_(world),
      replies_(world.time()),
      gameServices_(std::make_unique<PlainGameServices>(replies_)),
      adverts_(std::make_unique<PlainAdverts>(replies_)),
      shareSheet_(std::make_unique<PlainShareSheet>(replies_)),
      webBrowser_(std::make_unique<PlainWebBrowser>(replies_)) {
  world_.addService(*this);
}

OutsideServices::~OutsideServices() {
  world_.removeService(*this);
}

// Each setter falls back to the plain implementation when given none.
void OutsideServices::setGameServices(std::unique_ptr<GameServices> services) {
  // The old implementation is destroyed here, so references taken earlier from gameServices()
  // dangle, while replies it has already posted stay queued and still run.
  gameServices_ = services ? std::move(services) : std::make_unique<PlainGameServices>(replies_);
}
void OutsideServices::setAdverts(std::unique_ptr<Adverts> adverts) {
  adverts_ = adverts ? std::move(adverts) : std::make_unique<PlainAdverts>(replies_);
}
void OutsideServices::setShareSheet(std::unique_ptr<ShareSheet> sheet) {
  shareSheet_ = sheet ? std::move(sheet) : std::make_unique<PlainShareSheet>(replies_);
}
void OutsideServices::setWebBrowser(std::unique_ptr<WebBrowser> browser) {
  webBrowser_ = browser ? std::move(browser) : std::make_unique<PlainWebBrowser>(replies_);
}

}  // namespace gl
