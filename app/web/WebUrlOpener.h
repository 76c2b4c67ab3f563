// Web addresses from the page open in a new tab (the page itself stays where it is); only http and
// https addresses are opened.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace app {

class WebUrlOpener final : public eng::UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace app
