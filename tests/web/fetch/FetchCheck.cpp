// The browser's fetch behind sdk::HttpClient, in a real page: a worker thread asks the server the page
// came from, and the page prints one line per case for fetch.mjs to check. Cases: an answer read
// whole, one over its size bound, a POST answered 404, a port nobody listens on, and a call on the
// main thread (refused: it would freeze the page).
#include <emscripten.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "sdk/backends/fetch/FetchHttpClient.h"

namespace {

void report(const char* name, const sdk::HttpResponse& r) {
  std::printf("case %s status=%d ok=%d bytes=%zu error=%s\n", name, r.status, r.ok() ? 1 : 0, r.body.size(),
              r.error.c_str());
}

void askTheServer() {
  sdk::FetchHttpClient client;
  std::atomic<bool> cancelled{false};
  sdk::HttpRequest page;
  page.url = std::string(emscripten_run_script_string("location.origin")) + "/index.html";
  page.maxResponseBytes = 1 << 20;
  report("whole", client.send(page, cancelled));
  sdk::HttpRequest small = page;
  small.maxResponseBytes = 10;
  report("too-large", client.send(small, cancelled));
  sdk::HttpRequest post = page;
  post.method = "POST";
  post.url += ".missing";
  post.body = "{}";
  post.headers = {{"Content-Type", "application/json"}};
  report("post-404", client.send(post, cancelled));
  sdk::HttpRequest nobody = page;
  nobody.url = "http://127.0.0.1:1/";
  nobody.timeoutSeconds = 2.0;
  report("no-server", client.send(nobody, cancelled));
  std::printf("done\n");
}

}  // namespace

int main() {
  sdk::FetchHttpClient client;
  std::atomic<bool> cancelled{false};
  sdk::HttpRequest request;
  request.url = "http://127.0.0.1/";
  report("main-thread", client.send(request, cancelled));
  static std::thread worker(askTheServer);
  return 0;
}
