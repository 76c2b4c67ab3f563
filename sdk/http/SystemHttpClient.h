// The platform's own HTTP client for real addresses: libcurl on a desktop, the browser's fetch in the
// web page. Which one is linked is the build's choice; callers see only the HttpClient interface.
#pragma once

#include <memory>

#include "sdk/http/HttpClient.h"

namespace sdk {

std::shared_ptr<HttpClient> makeSystemHttpClient();

}  // namespace sdk
