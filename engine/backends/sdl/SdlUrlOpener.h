// Opening a web address through SDL, which hands it to the platform's own way of opening addresses
// (the desktop's default handler, a phone's browser or store): no shell ever parses it.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace eng {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace eng
