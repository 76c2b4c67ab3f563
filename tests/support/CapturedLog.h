// What the shared log says while a test runs. For as long as a CapturedLog lives, the log writes into
// it instead of to its usual sinks, which come back when it goes; captures may nest.
#pragma once

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class CapturedLog {
 public:
  // Lines below `from` are not kept (a test that looks for a warning can ask for warnings only).
  explicit CapturedLog(spdlog::level::level_enum from = spdlog::level::trace) : sink_(std::make_shared<Sink>()) {
    sink_->set_pattern("[%l] %v");
    sink_->set_level(from);
    auto& sinks = eng::log::logger().sinks();
    previous_ = sinks;
    sinks = {sink_};
  }
  ~CapturedLog() { eng::log::logger().sinks() = previous_; }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  // Every kept line, each as "[level] message\n".
  std::string text() const { return sink_->text(); }
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    std::istringstream in(text());
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }
  bool saw(std::string_view part) const { return text().find(part) != std::string::npos; }
  // Forgets what was said so far.
  void clear() { sink_->clear(); }

 private:
  // Keeps the formatted lines under the sink's own lock, as a worker thread may log while a test reads.
  class Sink final : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::string text() {
      std::lock_guard<std::mutex> lock(mutex_);
      return text_;
    }
    void clear() {
      std::lock_guard<std::mutex> lock(mutex_);
      text_.clear();
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
      spdlog::memory_buf_t formatted;
      formatter_->format(message, formatted);
      text_.append(formatted.data(), formatted.size());
    }
    void flush_() override {}

   private:
    std::string text_;
  };

  std::shared_ptr<Sink> sink_;
  std::vector<spdlog::sink_ptr> previous_;
};

}  // namespace testsupport
