/*
 * Carries out one HTTP request as a synchronous fetch and turns the result into an HttpResponse.
 * Requests it cannot make are refused before the browser is asked, and failures come back as text
 * in the response's error. Cancellation is looked at before and after the fetch, so it does not
 * cut short one that is already blocking.
 */
#include "sdk/backends/fetch/FetchHttpClient.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>
#include <memory>
#include <vector>

#include "sdk/http/SystemHttpClient.h"

namespace sdk {

namespace {

// Searching backwards from position 0 can match only at the start. The test is case-sensitive.
bool isHttpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// name, value, name, value, ..., null: the form the fetch attributes take.
std::vector<const char*> headerList(const HttpRequest& request) {
  // The list borrows the request's strings, so the request must stay alive and unchanged while it
  // is used.
  std::vector<const char*> list;
  for (const auto& [name, value] : request.headers) {
    list.push_back(name.c_str());
    list.push_back(value.c_str());
  }
  list.push_back(nullptr);
  return list;
}

}  // namespace

HttpResponse FetchHttpClient::send(const HttpRequest& request, const std::atomic<bool>& cancelled) {
  HttpResponse response;
  if (cancelled) {
    response.error = "cancelled";
    return response;
  }
  if (!isHttpAddress(request.url) || (request.method != "GET" && request.method != "POST")) {
    response.error = "only GET and POST to http or https addresses";
    return response;
  }
  // A synchronous fetch would freeze the page (and the browser refuses it there).
  if (emscripten_is_main_runtime_thread()) {
    response.error = "a blocking request on the page's main thread";
    return response;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // The init call has zeroed the attributes, so copying one byte less than the array holds leaves
  // the method terminated.
  std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
  // The timeout is in milliseconds: 4.0 seconds gives 4000, and zero or less gives 1, since 0
  // would mean no limit.
  attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000.0 : 1.0);
  const std::vector<const char*> headers = headerList(request);
  attr.requestHeaders = headers.data();
  if (request.method == "POST") {
    attr.requestData = request.body.data();
    attr.requestDataSize = request.body.size();
  }
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
  if (!fetch) {
    response.error = "the browser could not start the request";
    return response;
  }
  // Any status other than 0 counts as an answer, so a 404 keeps its status and body and sets no
  // error here. An oversized answer keeps its status but leaves the body empty.
  response.status = fetch->status;
  if (cancelled) {
    response.error = "cancelled";
  } else if (fetch->status == 0) {
    response.error = "no answer (offline, timed out or refused by the browser)";
  } else if (fetch->numBytes > request.maxResponseBytes) {
    response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
  } else if (fetch->data) {
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  // Closing frees the downloaded data, so the body has to be copied first.
  emscripten_fetch_close(fetch);
  return response;
}

std::shared_ptr<HttpClient> makeSystemHttpClient() { return std::make_shared<FetchHttpClient>(); }

}  // namespace sdk
