// HTTP and HTTPS through libcurl: no redirects, no other protocols, the request's time and size bounds
// enforced by the transfer itself, and no signals (it runs on worker threads).
#pragma once

#include "sdk/http/HttpClient.h"

namespace sdk {

class CurlHttpClient final : public HttpClient {
 public:
  // Initialises libcurl once for the process.
  CurlHttpClient();
  HttpResponse send(const HttpRequest& request, const std::atomic<bool>& cancelled) override;
  // False when libcurl could not be initialised; every request then fails.
  bool usable() const { return usable_; }

 private:
  bool usable_ = false;
};

}  // namespace sdk
