// HTTP through the browser's fetch (emscripten's fetch API), for the web page. Each request blocks the
// worker thread it is called on, as the interface asks; the page's main thread never calls it. The
// browser follows redirects on its own and enforces its cross-origin rules.
#pragma once

#include "sdk/http/HttpClient.h"

namespace sdk {

class FetchHttpClient final : public HttpClient {
 public:
  HttpResponse send(const HttpRequest& request, const std::atomic<bool>& cancelled) override;
};

}  // namespace sdk
