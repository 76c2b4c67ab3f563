/*
 * Carries settings from a server, or from a kept file, to lookups by key. A fetch runs on the
 * worker and only fills a waiting map; activation moves that map over the active one and writes
 * the file, and construction reads the file back into the active map. Lookups therefore do not
 * change when an answer arrives, only when it is activated. Once the object is built, one mutex
 * guards the maps, the fetch time and the storage error, and it is not held during network or file
 * work.
 */
#include "sdk/remote_config/RemoteConfig.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WallClock.h"

namespace sdk {
namespace {

using nlohmann::json;
using Values = std::map<std::string, std::string, std::less<>>;
constexpr int kFormat = 1;

// Turns a JSON scalar into the text that ConfigValue parses: 1.50 becomes "1.5". Signed and
// unsigned integers are read apart, so 18446744073709551615 keeps its digits. Null, arrays and
// objects give nullopt.
std::optional<std::string> scalarText(const json& value) {
  switch (value.type()) {
    case json::value_t::string:
      return value.get<std::string>();
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case json::value_t::number_float:
      return fmt::format("{}", value.get<double>());
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Values> parseConfigAnswer(std::string_view body, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value.
  json document = json::parse(body.begin(), body.end(), nullptr, false);
  if (document.is_discarded()) {
    error = "the answer is not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : document.items()) {
    auto text = scalarText(value);
    // One unusable value refuses the whole answer: {"a": 1, "b": null} yields nothing, not just a.
    if (!text) {
      error = "the value of \"" + key + "\" is not a number, text or true/false";
      return std::nullopt;
    }
    values.emplace(key, std::move(*text));
  }
  return values;
}

// A null client is replaced, so fetchNow can call http_ unchecked. The clock is not owned and must
// outlive the object; without one no fetch is throttled.
RemoteConfig::RemoteConfig(RemoteConfigOptions options, std::shared_ptr<HttpClient> http, const eng::WallClock* clock)
    : options_(std::move(options)), http_(http ? std::move(http) : std::make_shared<NullHttpClient>()), clock_(clock) {
  load();
}

RemoteConfig::~RemoteConfig() = default;

DependencyStatus RemoteConfig::checkDependencies() const { return checkStorageFolder(options_.folder); }

Task<Done> RemoteConfig::fixDependencies() {
  Task<Done> task;
  worker_.run([this, task](const std::atomic<bool>&) {
    repairStorageFolder(options_.folder);
    task.complete(Done{});
  });
  return task;
}

void RemoteConfig::setDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = Values(defaults.begin(), defaults.end());
}

Task<FetchResult> RemoteConfig::fetch(double cacheExpirationSeconds) {
  {
    std::lock_guard lock(mutex_);
    // After a success at 1000 with an expiration of 3600, a call at 4599 is throttled and one at
    // 4600 asks again. A failed fetch records no time, so it does not hold back the next.
    if (cacheExpirationSeconds > 0 && lastSuccessfulFetch_ && clock_ &&
        clock_->localSecondsSinceEpoch() - *lastSuccessfulFetch_ < cacheExpirationSeconds)
      return Task<FetchResult>::completed({FetchResult::Status::Throttled, {}});
  }
  // No address: nothing to wait for, so no thread either.
  if (options_.address.empty())
    return Task<FetchResult>::completed({FetchResult::Status::Failure, "no configuration address is set"});
  Task<FetchResult> task;
  worker_.run([this, task](const std::atomic<bool>& cancelled) { task.complete(fetchNow(cancelled)); });
  return task;
}

FetchResult RemoteConfig::fetchNow(const std::atomic<bool>& cancelled) {
  HttpRequest request;
  request.url = options_.address;
  request.timeoutSeconds = options_.timeoutSeconds;
  request.maxResponseBytes = options_.maxBytes;
  request.headers = {{"Accept", "application/json"}};
  const HttpResponse response = http_->send(request, cancelled);
  if (!response.ok()) return {FetchResult::Status::Failure, response.failure()};
  std::string error;
  auto values = parseConfigAnswer(response.body, error);
  if (!values) return {FetchResult::Status::Failure, error};
  // Locked only after the request, so lookups do not wait on the network. A newer answer replaces
  // one that was not yet activated.
  std::lock_guard lock(mutex_);
  fetched_ = std::move(*values);
  if (clock_) lastSuccessfulFetch_ = clock_->localSecondsSinceEpoch();
  return {FetchResult::Status::Success, {}};
}

bool RemoteConfig::activate() {
  {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    // A moved-from optional still counts as holding a value; without the reset the next call would
    // activate the moved-from map.
    fetched_.reset();
  }
  // Called after the lock is released, since store takes the same non-recursive mutex.
  store();
  return true;
}

ConfigValue RemoteConfig::getValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // The maps compare with std::less<>, so a string_view is looked up without building a string.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

std::string RemoteConfig::lastStorageError() const {
  std::lock_guard lock(mutex_);
  return storageError_;
}

void RemoteConfig::load() {
  if (options_.folder.empty()) return;
  const auto path = options_.folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  // The file holds at most one answer, which was itself bounded.
  const eng::ReadResult read = eng::readWholeFile(path, 2 * options_.maxBytes + 1024);
  if (!read.bytes) {
    eng::log::warn("remote configuration: cannot read the kept values ({}); starting from the defaults", read.error);
    return;
  }
  json document = json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
  // The is_object test comes first because value() throws on other types; it also turns away a
  // discarded parse.
  const bool shaped = document.is_object() && document.value("format", 0) == kFormat && document.contains("values") &&
                      document["values"].is_object();
  Values values;
  bool ok = shaped;
  if (shaped)
    for (const auto& [key, value] : document["values"].items()) {
      if (!value.is_string()) {
        ok = false;
        break;
      }
      values.emplace(key, value.get<std::string>());
    }
  if (!ok) {
    eng::log::warn("remote configuration: the kept values in {} are damaged; starting from the defaults",
                   path.string());
    return;
  }
  // Reached only when every value was text, so a damaged file does not leave a half-loaded set.
  active_ = std::move(values);
}

void RemoteConfig::store() {
  if (options_.folder.empty()) return;
  json values = json::object();
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : active_) values[key] = value;
  }
  const std::string text =
      json{{"format", kFormat}, {"values", values}}.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  const eng::WriteResult written =
      eng::writeFileAtomically(options_.folder / kFileName, std::vector<std::uint8_t>(text.begin(), text.end()));
  std::lock_guard lock(mutex_);
  // A later good write clears an earlier error.
  storageError_ = written.ok ? std::string() : written.error;
}

}  // namespace sdk
