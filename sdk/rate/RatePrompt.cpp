/*
 * Decides from stored counters and times whether a rating prompt is allowed. The constructor loads
 * the statistics, then setUp() must run once per launch: it counts the session and stamps the
 * times that checkConditions() compares with the clock. The record and event methods update the
 * same statistics and save them at once, so later checks, also after a restart, take them into
 * account when a folder is given.
 */
#include "sdk/rate/RatePrompt.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WallClock.h"
#include "sdk/rate/NetworkProbe.h"

namespace sdk {
namespace {

using nlohmann::json;
// Shared by save() and load(); a file with another number is treated as damaged.
constexpr int kFormat = 1;

}  // namespace

RatePrompt::RatePrompt(std::filesystem::path folder, std::string appVersion, const eng::WallClock& clock,
                       eng::UrlOpener& opener, const NetworkProbe& network)
    : folder_(std::move(folder)),
      appVersion_(std::move(appVersion)),
      clock_(clock),
      opener_(opener),
      network_(network) {
  load();
}

std::string RatePrompt::storePageAddress(const std::string& storePagePrefix, const std::string& bundleId) {
  std::string escaped;
  for (unsigned char c : bundleId) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    escaped += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return storePagePrefix + escaped;
}

// Drops the fraction, so 99.9 becomes 99 and the comparisons work on whole seconds.
std::int64_t RatePrompt::now() const { return static_cast<std::int64_t>(std::floor(clock_.localSecondsSinceEpoch())); }

void RatePrompt::setUp(std::string storePage, RateConditions conditions, RateTexts texts, RateSettings settings,
                       bool hasCustomWindow) {
  storePage_ = std::move(storePage);
  conditions_ = conditions;
  texts_ = std::move(texts);
  settings_ = settings;
  customWindow_ = hasCustomWindow;
  // Must come before the counting below. Another version clears every field, including rated and
  // the install time: a record with 7 sessions from an older version ends this call with 1 session
  // and an install time of now.
  if (stats_.appVersion != appVersion_) stats_ = RateStatistics{appVersion_};
  ++stats_.sessions;
  stats_.launchTime = now();
  // 0 means not yet set, so later launches of the same version keep the first time.
  if (stats_.installTime == 0) stats_.installTime = stats_.launchTime;
  setUp_ = true;
  save();
}

// Stops at the first failing condition and names it through note(); the comma expression logs,
// then returns false. Delays end exactly on their bound: with an install time of 1000 and a delay
// of 60, 1059 is refused and 1060 passes.
bool RatePrompt::checkConditions() const {
  const std::int64_t t = now();
  if (!setUp_) return note("not set up"), false;
  if (stats_.refused) return note("refused"), false;
  if (stats_.rated) return note("rated"), false;
  if (stats_.sessions < conditions_.minSessionCount) return note("sessions"), false;
  if (stats_.customEvents < conditions_.minCustomEventsCount) return note("custom events"), false;
  if (t < stats_.installTime + conditions_.delayAfterInstallSeconds) return note("delay after install"), false;
  if (t < stats_.launchTime + conditions_.delayAfterLaunchSeconds) return note("delay after launch"), false;
  // Before any showing lastShownTime is 0, so an ordinary cooldown has long passed.
  if (t < stats_.lastShownTime + conditions_.postponeCooldownSeconds) return note("postpone cooldown"), false;
  // Last, so the network is queried only when everything else allows the prompt and the condition
  // asks for it.
  if (conditions_.requireInternetConnection && !network_.connected()) return note("network"), false;
  return true;
}

void RatePrompt::note(const char* failedCondition) const {
  if (debugLog_) eng::log::info("rate prompt: not now ({})", failedCondition);
}

// Starts the postpone cooldown that checkConditions() tests.
void RatePrompt::recordShown() {
  stats_.lastShownTime = now();
  save();
}

void RatePrompt::recordRated() {
  stats_.lastShownTime = now();
  stats_.rated = true;
  save();
}

void RatePrompt::openStorePage() {
  // From here checkConditions() refuses until setUp() runs under another app version and clears
  // the record.
  stats_.rated = true;
  save();
  if (storePage_.empty()) {
    eng::log::warn("rate prompt: no store page address; nothing opened");
    return;
  }
  opener_.open(storePage_);
}

void RatePrompt::addCustomEvent() {
  ++stats_.customEvents;
  save();
}

void RatePrompt::load() {
  if (folder_.empty()) return;
  const auto path = folder_ / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const eng::ReadResult read = eng::readWholeFile(path, 64 * 1024);
  // An unreadable file becomes a null value and so takes the same path as damaged text.
  const json d = read.bytes ? json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false) : json();
  auto integer = [&d](const char* key) { return d.contains(key) && d[key].is_number_integer(); };
  auto boolean = [&d](const char* key) { return d.contains(key) && d[key].is_boolean(); };
  // is_object() has to come first, since value() throws on anything else. Every field must be
  // present with the right type, otherwise the defaults in stats_ stay; a session count of 3.5 is
  // rejected, for example.
  const bool ok = d.is_object() && d.value("format", 0) == kFormat && d.contains("appVersion") &&
                  d["appVersion"].is_string() && integer("sessions") && integer("customEvents") &&
                  integer("installTime") && integer("launchTime") && integer("lastShownTime") && boolean("rated") &&
                  boolean("refused");
  if (!ok) {
    eng::log::warn("rate prompt: the statistics in {} are damaged; starting them afresh", path.string());
    return;
  }
  // Filled by position, so this order must match the fields of RateStatistics.
  stats_ = {d["appVersion"].get<std::string>(),
            d["sessions"].get<int>(),
            d["customEvents"].get<int>(),
            d["installTime"].get<std::int64_t>(),
            d["launchTime"].get<std::int64_t>(),
            d["lastShownTime"].get<std::int64_t>(),
            d["rated"].get<bool>(),
            d["refused"].get<bool>()};
}

void RatePrompt::save() {
  if (folder_.empty()) return;
  // load() requires each of these keys, so a change here needs the same change there.
  const json d = {{"format", kFormat},
                  {"appVersion", stats_.appVersion},
                  {"sessions", stats_.sessions},
                  {"customEvents", stats_.customEvents},
                  {"installTime", stats_.installTime},
                  {"launchTime", stats_.launchTime},
                  {"lastShownTime", stats_.lastShownTime},
                  {"rated", stats_.rated},
                  {"refused", stats_.refused}};
  // Invalid UTF-8 in the version text is replaced instead of making dump() throw.
  const std::string text = d.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  const eng::WriteResult written =
      eng::writeFileAtomically(folder_ / kFileName, std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!written.ok) eng::log::warn("rate prompt: the statistics could not be kept ({})", written.error);
}

}  // namespace sdk
