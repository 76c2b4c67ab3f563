// An analytics service: events are queued in a file, then sent in batches by HTTP POST to a collector,
// oldest first. Each batch carries an id that stays the same through every retry, across restarts too,
// so a collector that saw it once can ignore it the next time. A failed upload is retried with a
// doubling back-off. Without a collector address the events only go to the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/EventQueue.h"
#include "sdk/core/Dependencies.h"
#include "sdk/core/Task.h"
#include "sdk/core/Worker.h"
#include "sdk/http/HttpClient.h"

namespace sdk {

struct AnalyticsOptions {
  std::string address;           // the collector; empty: log only
  std::filesystem::path folder;  // the queue and the batch in flight; empty: in memory
  std::size_t maxQueuedEvents = 1000;
  std::size_t batchSize = 50;
  double timeoutSeconds = 4.0;
  double firstRetrySeconds = 2.0;
  double maxRetrySeconds = 300.0;
};

using EventParameters = std::vector<std::pair<std::string, std::int64_t>>;

// Main thread only, apart from the upload and the dependency task, which run on the worker.
class Analytics {
 public:
  static constexpr const char* kBatchFileName = "analytics_batch.json";

  Analytics(AnalyticsOptions options, std::shared_ptr<HttpClient> http);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Whether events go anywhere but the log.
  bool sends() const { return !options_.address.empty(); }

  // Checks the storage folder; when it needs repair, repairs it on the worker and completes there.
  Task<DependencyStatus> checkAndFixDependencies();
  // Off until switched on: events logged while off are dropped.
  void setCollectionEnabled(bool enabled) { enabled_ = enabled; }
  void setUserId(std::string id) { userId_ = std::move(id); }

  void logEvent(const std::string& name, const EventParameters& parameters = {});
  // The frame's real time: finishes an upload that came back and starts the next one when it is due.
  void tick(double realSeconds);

  std::size_t queuedEvents() const { return queue_.events().size(); }
  bool uploading() const { return inFlight_; }
  // Blocks until the upload under way (if any) has come back; the next tick handles it. For tests.
  void waitForUpload() { worker_.waitIdle(); }

 private:
  struct Batch {
    std::string id;
    std::uint64_t first = 0, last = 0;
  };
  struct Outcome {
    bool ok = false;
    std::string failure;
  };

  void loadBatch();
  void storeBatch();
  void dropBatch();
  std::optional<Batch> nextBatch();
  std::string body(const Batch& batch) const;
  void finish(const Outcome& outcome);
  void reportQueueError();

  AnalyticsOptions options_;
  std::shared_ptr<HttpClient> http_;
  EventQueue queue_;
  bool enabled_ = false;
  std::string userId_;
  std::optional<Batch> batch_;
  bool inFlight_ = false;
  double now_ = 0.0;
  double nextAttempt_ = 0.0;
  double backoff_ = 0.0;
  std::mutex outcomeMutex_;
  std::optional<Outcome> outcome_;
  Worker worker_;  // last: stops before what its jobs touch
};

}  // namespace sdk
