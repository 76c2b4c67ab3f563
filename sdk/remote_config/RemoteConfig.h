// A remote configuration service: defaults installed by the app, a fetch of a JSON object of keys to
// values over HTTP on a worker thread, activation of the fetched values, and lookups that give the
// active remote value, else the default. The last activated values are kept in a file and are what
// the next start uses until a new fetch is activated.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Dependencies.h"
#include "sdk/core/Task.h"
#include "sdk/core/Worker.h"
#include "sdk/http/HttpClient.h"
#include "sdk/remote_config/ConfigValue.h"

namespace eng {
class WallClock;
}

namespace sdk {

struct RemoteConfigOptions {
  // Where the JSON object is fetched from; empty: every fetch fails at once.
  std::string address;
  // Where the activated values are kept ("remote_config.json"); empty: in memory only.
  std::filesystem::path folder;
  double timeoutSeconds = 4.0;
  std::size_t maxBytes = 64 * 1024;
};

struct FetchResult {
  enum class Status { Success, Failure, Throttled } status = Status::Failure;
  std::string error;  // why, for a failure
};

// Lookups, defaults and activation on the main thread; fetch and repair complete on the worker.
class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  RemoteConfig(RemoteConfigOptions options, std::shared_ptr<HttpClient> http, const eng::WallClock* clock = nullptr);
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // Synchronous: the storage folder must be a writable folder (in memory is always available).
  DependencyStatus checkDependencies() const;
  // Tries to create the storage folder, on the worker; the task completes whatever happened.
  Task<Done> fixDependencies();

  // Replaces the defaults.
  void setDefaults(std::map<std::string, std::string> defaults);
  // Asks the server unless a successful fetch is younger than `cacheExpirationSeconds` (0: always ask).
  Task<FetchResult> fetch(double cacheExpirationSeconds);
  // The fetched values (if a fetch succeeded since the last activation) become the active ones and are
  // written to the storage file. False when there was nothing new to activate.
  bool activate();

  ConfigValue getValue(std::string_view key) const;
  // Any thread (for the writer's failure, reported on the main thread by the caller): empty when fine.
  std::string lastStorageError() const;

 private:
  FetchResult fetchNow(const std::atomic<bool>& cancelled);
  void load();
  void store();

  RemoteConfigOptions options_;
  std::shared_ptr<HttpClient> http_;
  const eng::WallClock* clock_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> active_;
  std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
  std::optional<double> lastSuccessfulFetch_;
  std::string storageError_;
  Worker worker_;  // last: it stops before the state its jobs touch goes
};

// Reads an answer body: a JSON object whose values are numbers, text or true/false, as text
// (numbers in their shortest round-trip form). nullopt with `error` set for anything else.
std::optional<std::map<std::string, std::string, std::less<>>> parseConfigAnswer(std::string_view body,
                                                                                 std::string& error);

}  // namespace sdk
