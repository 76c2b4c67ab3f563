// The SDKs an app only starts: a social SDK (start-up, app activations, and the moments it covers the
// app with its own screens), an attribution SDK (started with the app's token) and a crash reporter.
// This build has none of their services behind them, so each records what it was asked to do (a token
// only by its length) for the app's log and its tests. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace sdk {

class SocialSdk {
 public:
  using InitComplete = std::function<void()>;
  // true: the app is shown again; false: the SDK covers it.
  using HideHandler = std::function<void(bool isGameShown)>;

  bool isInitialized() const { return initialized_; }
  // Completes at once: initialised unless told to fail.
  void init(InitComplete onInitComplete, HideHandler onHideUnity);
  void activateApp() { ++activations_; }
  int activations() const { return activations_; }
  int initRequests() const { return initRequests_; }

  // As if the SDK's own start-up failed (tests of the app's failure path).
  void failInitialization(bool fail) { failInit_ = fail; }
  // As if one of the SDK's screens covered or uncovered the app.
  void coverApp(bool covered);

 private:
  bool initialized_ = false;
  bool failInit_ = false;
  int activations_ = 0;
  int initRequests_ = 0;
  HideHandler onHide_;
};

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  // The SDK's scale: verbose 1 ... info 3 ... suppress 7.
  int logLevel = 3;
};

class AttributionSdk {
 public:
  void start(const AttributionConfig& config);
  bool started() const { return started_; }
  const AttributionConfig& config() const { return config_; }

 private:
  bool started_ = false;
  AttributionConfig config_;
};

class CrashReporter {
 public:
  void start() { ++starts_; }
  int starts() const { return starts_; }

 private:
  int starts_ = 0;
};

}  // namespace sdk
