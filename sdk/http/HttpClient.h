// The seam to the network: one blocking request, called on a worker thread, bounded in time and size.
// The null client answers every request at once as "no network"; the real one is CurlHttpClient.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 4.0;  // the whole exchange, connecting included
  std::size_t maxResponseBytes = 64 * 1024;
};

struct HttpResponse {
  int status = 0;     // the server's status code; 0 when no answer came
  std::string body;   // at most the request's maxResponseBytes
  std::string error;  // why no usable answer came; empty when one did (any status)
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // For logs: the error, or the status when the server said no.
  std::string failure() const { return error.empty() ? "status " + std::to_string(status) : error; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Blocks; returns early with an error once `cancelled` turns true. Never throws.
  virtual HttpResponse send(const HttpRequest& request, const std::atomic<bool>& cancelled) = 0;
};

class NullHttpClient final : public HttpClient {
 public:
  HttpResponse send(const HttpRequest& request, const std::atomic<bool>& cancelled) override;
};

}  // namespace sdk
