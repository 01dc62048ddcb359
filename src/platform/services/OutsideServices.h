// OutsideServices: where game code finds the outside services (game services, adverts, the share
// sheet, the web browser), and the runtime service that delivers their replies each frame.
#pragma once

#include <memory>

#include "platform/runtime/Service.h"
#include "platform/services/Adverts.h"
#include "platform/services/GameServices.h"
#include "platform/services/ReplyQueue.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/WebBrowser.h"

namespace gl {

class World;

class OutsideServices final : public Service {
 public:
  // Starts with the plain implementations and registers itself with the world, leaving it when
  // destroyed; it must not outlive it. Replies still waiting then are dropped unanswered.
  explicit OutsideServices(World& world);
  ~OutsideServices() override;
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  GameServices& gameServices() const { return *gameServices_; }
  Adverts& adverts() const { return *adverts_; }
  ShareSheet& shareSheet() const { return *shareSheet_; }
  WebBrowser& webBrowser() const { return *webBrowser_; }

  // Real implementations post their replies here, so they reach the game as the plain ones' do.
  ReplyQueue& replies() { return replies_; }
  void setGameServices(std::unique_ptr<GameServices> services);
  void setAdverts(std::unique_ptr<Adverts> adverts);
  void setShareSheet(std::unique_ptr<ShareSheet> sheet);
  void setWebBrowser(std::unique_ptr<WebBrowser> browser);

  // Replies arrive at the start of the frame, before anything steps.
  void readInput(World&) override { replies_.deliver(); }

 private:
  World& world_;
  ReplyQueue replies_;  // declared first: the implementations may post to it until they go
  std::unique_ptr<GameServices> gameServices_;
  std::unique_ptr<Adverts> adverts_;
  std::unique_ptr<ShareSheet> shareSheet_;
  std::unique_ptr<WebBrowser> webBrowser_;
};

}  // namespace gl
