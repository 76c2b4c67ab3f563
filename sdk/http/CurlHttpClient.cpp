/*
 * Performs one blocking libcurl transfer per send() call, with a fresh easy handle each time. A
 * Transfer on the stack links send() to the two C callbacks: onData collects the body and enforces
 * the size bound, onProgress watches the cancel flag. Either callback can stop curl_easy_perform,
 * after which send() turns the outcome into an error text or a status and body.
 */
#include "sdk/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "sdk/http/SystemHttpClient.h"

namespace sdk {
namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// Called by libcurl for each piece of the body. The bound is tested before appending, so the body
// never exceeds maxBytes: with a limit of 65536 and 65000 bytes held, a piece of 536 fits and one
// of 537 ends the transfer.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` makes libcurl stop the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A non-zero result makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK, which send() reports
// as "cancelled".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const Transfer*>(user);
  return transfer->cancelled->load() ? 1 : 0;
}

// curl_global_init runs once even when clients are constructed on several threads; later callers
// get the stored result, including a failure.
bool initialiseOnce() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

CurlHttpClient::CurlHttpClient() : usable_(initialiseOnce()) {}

HttpResponse CurlHttpClient::send(const HttpRequest& request, const std::atomic<bool>& cancelled) {
  HttpResponse response;
  if (!usable_) {
    response.error = "the HTTP library could not be initialised";
    return response;
  }
  Easy easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) {
    response.error = "the HTTP library could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = request.maxResponseBytes;
  transfer.cancelled = &cancelled;
  Headers headers(nullptr, &curl_slist_free_all);
  for (const auto& [name, value] : request.headers) {
    curl_slist* more = curl_slist_append(headers.get(), (name + ": " + value).c_str());
    if (more) {
      // The appended list usually keeps the same head pointer, so a plain reset(more) would free
      // the list still in use. Ownership is given up first, then taken again.
      headers.release();
      headers.reset(more);
    }
  }
  // libcurl takes whole milliseconds: the default 4.0 seconds becomes 4000.
  const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
  CURL* c = easy.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Refuses early when the server announces a larger size; onData covers answers whose length
  // isn't known beforehand.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress function only when NOPROGRESS is off.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl doesn't copy these bytes; request.body outlives the transfer, which ends within this
    // call. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode code = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Tested first because a stop by onData comes back as a general write error, which would hide
  // the real reason.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "cancelled";
  } else if (code != CURLE_OK) {
    response.error = curl_easy_strerror(code);
  } else {
    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
  }
  return response;
}

}  // namespace sdk

namespace sdk {

std::shared_ptr<HttpClient> makeSystemHttpClient() { return std::make_shared<CurlHttpClient>(); }

}  // namespace sdk
