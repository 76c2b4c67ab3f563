/*
 * Queues game events and uploads them in batches, one upload at a time. logEvent puts an event in
 * the queue; tick forms or resumes a batch and gives the worker a finished request; the worker
 * leaves its result in a slot guarded by a mutex, and a later tick settles it. The current batch's
 * id and range are kept in a small file beside the queue, so a restart can resume the same batch.
 * With no collector address, events are logged and nothing is queued.
 */
#include "sdk/analytics/Analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace sdk {
namespace {

using nlohmann::json;

// Four 32-bit draws, each padded to 8 hex digits, give an id of 32 characters.
std::string randomId() {
  std::random_device device;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

}  // namespace

// sends() reads options_, which is declared before queue_ and so is ready when the queue's folder
// is chosen. A null client is replaced, so the upload job can call http_ unchecked. Loading the
// queue may already have left an error, hence the report at the end.
Analytics::Analytics(AnalyticsOptions options, std::shared_ptr<HttpClient> http)
    : options_(std::move(options)),
      http_(http ? std::move(http) : std::make_shared<NullHttpClient>()),
      // Without a collector nothing is kept: the queue would only grow.
      queue_(sends() ? options_.folder : std::filesystem::path{}, options_.maxQueuedEvents) {
  if (sends()) loadBatch();
  reportQueueError();
}

Analytics::~Analytics() = default;

Task<DependencyStatus> Analytics::checkAndFixDependencies() {
  const std::filesystem::path folder = sends() ? options_.folder : std::filesystem::path{};
  // A usable folder needs no repair, and so no thread.
  if (checkStorageFolder(folder) == DependencyStatus::Available)
    return Task<DependencyStatus>::completed(DependencyStatus::Available);
  Task<DependencyStatus> task;
  // The job holds copies of the path and of the task's shared handle, so it touches no member, and
  // the caller may drop its own handle.
  worker_.run([folder, task](const std::atomic<bool>&) {
    repairStorageFolder(folder);
    task.complete(checkStorageFolder(folder));
  });
  return task;
}

void Analytics::logEvent(const std::string& name, const EventParameters& parameters) {
  if (!enabled_) return;
  if (!sends()) {
    if (parameters.empty()) {
      eng::log::info("analytics event {}", name);
      return;
    }
    std::string list;
    for (const auto& [key, value] : parameters) list += fmt::format("{}{}={}", list.empty() ? "" : ", ", key, value);
    eng::log::info("analytics event {} ({})", name, list);
    return;
  }
  json event = {{"name", name}};
  if (!parameters.empty()) {
    json params = json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    event["params"] = params;
  }
  // Bytes that are not valid UTF-8 are replaced; the default handling would throw from dump.
  if (const std::size_t dropped = queue_.push(event.dump(-1, ' ', false, json::error_handler_t::replace)))
    eng::log::warn("analytics: the queue is full; dropped the {} oldest events", dropped);
  reportQueueError();
}

void Analytics::tick(double realSeconds) {
  now_ += realSeconds;
  std::optional<Outcome> outcome;
  {
    // The lock covers only the swap, so the worker is not held up while the outcome is handled.
    std::lock_guard lock(outcomeMutex_);
    outcome.swap(outcome_);
  }
  if (outcome) finish(*outcome);
  // Switching collection off stops new uploads, but one already under way is still settled above.
  if (!sends() || !enabled_ || inFlight_ || now_ < nextAttempt_) return;
  std::optional<Batch> batch = nextBatch();
  if (!batch) return;
  HttpRequest request;
  request.method = "POST";
  request.url = options_.address;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body(*batch);
  request.timeoutSeconds = options_.timeoutSeconds;
  request.maxResponseBytes = 4096;
  inFlight_ = true;
  // The request is captured by value: the queue and the batch may change on the main thread while
  // the worker sends.
  worker_.run([this, request](const std::atomic<bool>& cancelled) {
    const HttpResponse response = http_->send(request, cancelled);
    std::lock_guard lock(outcomeMutex_);
    outcome_ = Outcome{response.ok(), response.ok() ? std::string() : response.failure()};
  });
}

std::optional<Analytics::Batch> Analytics::nextBatch() {
  const auto& events = queue_.events();
  // A batch formed earlier is sent again under its id while any of its events are still here. A full
  // queue may have dropped its oldest meanwhile: what is left of it keeps the id, since the collector
  // may already have counted the batch whole (an answer that never came back), and a new id would
  // count those events a second time.
  if (batch_ && (events.empty() || events.front().seq > batch_->last)) dropBatch();
  // With a batch of 11 to 60 and events up to 20 dropped, the batch becomes 21 to 60 under the
  // same id.
  if (batch_ && events.front().seq > batch_->first) {
    batch_->first = events.front().seq;
    storeBatch();
  }
  if (batch_) return batch_;
  if (events.empty()) return std::nullopt;
  // With 120 events waiting and a batch size of 50, the batch ends at the number of the 50th
  // event. A batch size of 0 counts as 1, so events[count - 1] stays valid.
  const std::size_t count = std::min(events.size(), std::max<std::size_t>(1, options_.batchSize));
  batch_ = Batch{randomId(), events.front().seq, events[count - 1].seq};
  // Stored before the first send, so that a restart during the upload still finds the id.
  storeBatch();
  return batch_;
}

// Built afresh from the queue for each attempt. Events newer than the batch's last number are left
// out, even if they arrived before a retry.
std::string Analytics::body(const Batch& batch) const {
  json events = json::array();
  for (const auto& event : queue_.events()) {
    if (event.seq > batch.last) break;
    events.push_back(json::parse(event.json, nullptr, false));
  }
  return json{{"batch", batch.id}, {"device", userId_}, {"events", events}}.dump(-1, ' ', false,
                                                                                 json::error_handler_t::replace);
}

void Analytics::finish(const Outcome& outcome) {
  inFlight_ = false;
  if (outcome.ok) {
    // The events go before the batch record. In the other order, a stop between the two would
    // leave delivered events without their id, to be sent again under a new one.
    if (batch_) queue_.removeThrough(batch_->last);
    dropBatch();
    reportQueueError();
    backoff_ = 0.0;
    // Due at once, so the same tick can go on to send the next batch.
    nextAttempt_ = now_;
    return;
  }
  // With the default options the waits run 2, 4, 8 and so on to 256 seconds, then stay at 300.
  backoff_ = backoff_ <= 0.0 ? options_.firstRetrySeconds : std::min(options_.maxRetrySeconds, backoff_ * 2.0);
  nextAttempt_ = now_ + backoff_;
  eng::log::info("analytics: upload failed ({}); {} events wait, next try in {} s", outcome.failure,
                 queue_.events().size(), backoff_);
}

void Analytics::loadBatch() {
  if (options_.folder.empty()) return;
  const auto path = options_.folder / kBatchFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const eng::ReadResult read = eng::readWholeFile(path, 4096);
  // Parsing without exceptions turns broken text into a value that is not an object, so a damaged
  // or unreadable file simply leaves no batch to resume.
  json document = read.bytes ? json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false) : json();
  if (document.is_object() && document.value("id", json()).is_string() &&
      document.value("first", json()).is_number_unsigned() && document.value("last", json()).is_number_unsigned())
    batch_ = Batch{document["id"].get<std::string>(), document["first"].get<std::uint64_t>(),
                   document["last"].get<std::uint64_t>()};
}

void Analytics::storeBatch() {
  if (options_.folder.empty() || !batch_) return;
  const std::string text = json{{"id", batch_->id}, {"first", batch_->first}, {"last", batch_->last}}.dump() + "\n";
  const eng::WriteResult written =
      eng::writeFileAtomically(options_.folder / kBatchFileName, std::vector<std::uint8_t>(text.begin(), text.end()));
  // The upload goes ahead anyway; what is at risk is only keeping the id across a restart.
  if (!written.ok) eng::log::warn("analytics: cannot keep the batch being sent ({})", written.error);
}

void Analytics::dropBatch() {
  batch_.reset();
  if (options_.folder.empty()) return;
  std::error_code ec;
  // The error code keeps a failed removal from throwing; a file that is already gone is no error.
  std::filesystem::remove(options_.folder / kBatchFileName, ec);
}

void Analytics::reportQueueError() {
  if (std::string error = queue_.takeError(); !error.empty())
    eng::log::warn("analytics: the event queue could not be kept ({}); events may be lost if the game stops now",
                   error);
}

}  // namespace sdk
