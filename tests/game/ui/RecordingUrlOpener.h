// A browser that only notes the addresses it was asked to open.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace Tarnwick::Testing {

class RecordingUrlOpener : public eng::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace Tarnwick::Testing
