// Opening a web address in the device's browser, behind an interface so tests can see what would have
// been opened. The system one starts `xdg-open` with the address as its one argument, through no shell.
#pragma once

#include <string>

namespace eng {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the browser could not be asked (logged by the implementation).
  virtual bool open(const std::string& url) = 0;
};

class SystemUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace eng
