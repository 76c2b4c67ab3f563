#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;
// Preferences are a few kilobytes; anything near this is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

template <typename T, typename Map>
const T* find(const Map& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::optional<int> toInt(const json& value) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<float> toFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

// Reads the whole document or nothing: a file with one bad entry is as suspect as an unreadable one.
template <typename Map>
std::string parseDocument(const std::vector<std::uint8_t>& bytes, Map& out) {
  json document;
  try {
    document = json::parse(bytes.begin(), bytes.end());
  } catch (const json::parse_error& e) {
    return std::string("not valid JSON (") + e.what() + ")";
  }
  if (!document.is_object()) return "top level is not an object";
  auto format = document.find("format");
  if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormatVersion)
    return "missing or unknown \"format\" (this build reads format " + std::to_string(kFormatVersion) + ")";

  auto readSection = [&](const char* name, auto convert) -> std::string {
    auto section = document.find(name);
    if (section == document.end()) return {};
    if (!section->is_object()) return std::string("\"") + name + "\" is not an object";
    for (const auto& [key, value] : section->items()) {
      auto converted = convert(value);
      if (!converted) return std::string("bad value for \"") + key + "\" in \"" + name + "\"";
      if (!out.emplace(key, std::move(*converted)).second) return "key \"" + key + "\" appears with more than one type";
    }
    return {};
  };
  if (auto error = readSection("ints", toInt); !error.empty()) return error;
  if (auto error = readSection("floats", toFloat); !error.empty()) return error;
  auto toString = [](const json& value) -> std::optional<std::string> {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
  };
  return readSection("strings", toString);
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path folder) : filePath_(std::move(folder) / kFileName) { load(); }

void PreferenceStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(*filePath_, ec) && !ec) return;  // fresh install

  ReadResult read = readWholeFile(*filePath_, kMaxFileBytes);
  if (!read.bytes) {
    keepDamagedFile(read.error);
    return;
  }
  decltype(values_) loaded;
  if (std::string error = parseDocument(*read.bytes, loaded); !error.empty()) {
    keepDamagedFile(error);
    return;
  }
  values_ = std::move(loaded);
}

void PreferenceStore::keepDamagedFile(const std::string& reason) {
  const std::filesystem::path folder = filePath_->parent_path();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = folder / ("preferences.damaged-" + std::to_string(n) + ".json");
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(*filePath_, aside, ec);
    if (!ec) {
      log::warn("preferences: {} is damaged ({}); kept it as {} and starting with empty preferences",
                filePath_->string(), reason, aside.string());
      return;
    }
    break;
  }
  damagedFileInTheWay_ = true;
  log::error(
      "preferences: {} is damaged ({}) and could not be moved aside ({}); starting with empty "
      "preferences and not saving them, so the damaged file is not overwritten",
      filePath_->string(), reason, ec ? ec.message() : "no free name");
}

void PreferenceStore::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  const int* found = find<int>(values_, key);
  return found ? *found : defaultValue;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  const float* found = find<float>(values_, key);
  return found ? *found : defaultValue;
}

void PreferenceStore::setString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  const std::string* found = find<std::string>(values_, key);
  return found ? *found : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::flush() {
  if (!filePath_) {
    dirty_ = false;
    return true;
  }
  if (damagedFileInTheWay_) {
    log::error("preferences: not saving over the damaged {}; move it away to save again", filePath_->string());
    return false;
  }

  json ints = json::object(), floats = json::object(), strings = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // JSON has no spelling for NaN or infinity; dropping the entry beats writing a file we cannot read.
      if (std::isfinite(*f))
        floats[key] = *f;
      else
        log::warn("preferences: \"{}\" holds a non-finite float and is not saved", key);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  json document = {{"format", kFormatVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};

  std::string text;
  try {
    text = document.dump(2);
  } catch (const json::type_error&) {
    log::warn("preferences: some keys or strings are not valid UTF-8; saving them with replacement characters");
    text = document.dump(2, ' ', false, json::error_handler_t::replace);
  }
  text += '\n';

  WriteResult written = writeFileAtomically(*filePath_, std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!written.ok) {
    log::error("preferences: could not save ({}); keeping the values in memory", written.error);
    return false;
  }
  dirty_ = false;
  return true;
}

bool PreferenceStore::flushIfDirty() { return dirty_ ? flush() : true; }

}  // namespace eng
