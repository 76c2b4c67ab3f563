/*
 * Sets only the error, so ok() is false and failure() returns that text.
 */
#include "sdk/http/HttpClient.h"

namespace sdk {

HttpResponse NullHttpClient::send(const HttpRequest& /*request*/, const std::atomic<bool>& /*cancelled*/) {
  HttpResponse response;
  response.error = "no network";
  return response;
}

}  // namespace sdk
