/*
 * Loads a JSON file and reads typed values out of it, throwing a ContentError at the first thing
 * that does not fit. The typed readers go through member(), which checks the parent and finds the
 * field, and then test the kind and range themselves. Callers pass the parent's path along with
 * the parent, so that nested fields can be named in full.
 */
#include "engine/content/ContentFile.h"

#include <cmath>
#include <limits>

#include "engine/content/JsonError.h"
#include "engine/platform/AtomicFile.h"

namespace eng::content {

namespace {
constexpr std::uintmax_t kMaxContentBytes = 16u * 1024u * 1024u;
}

// An empty field is left out of the message: "a.json: is missing" against "a.json: wave.count: is
// missing". The base class is initialised first, so the text is built before the strings are moved
// away.
ContentError::ContentError(std::string file, std::string field, std::string problem)
    : std::runtime_error(file + (field.empty() ? "" : ": " + field) + ": " + problem),
      file_(std::move(file)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

Document Document::load(const std::filesystem::path& path) {
  auto read = readWholeFile(path, kMaxContentBytes);
  if (!read.bytes) throw ContentError(path.string(), "", read.error);
  // The last argument turns parser exceptions off; bad text yields a discarded value, and the
  // message is worked out from the bytes, which are still held.
  auto parsed = nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
  if (parsed.is_discarded()) {
    const std::string_view text(reinterpret_cast<const char*>(read.bytes->data()), read.bytes->size());
    throw ContentError(path.string(), "", "not valid JSON: " + describeJsonError(text));
  }
  return Document(path.string(), std::move(parsed));
}

// The reference returned points into the object passed in and lasts no longer than it does.
const nlohmann::json& Document::member(const nlohmann::json& object, const std::string& at,
                                       const std::string& name) const {
  if (!object.is_object()) fail(at, "must be an object");
  auto it = object.find(name);
  if (it == object.end()) fail(join(at, name), "is missing");
  return *it;
}

std::string Document::string(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_string()) fail(join(at, name), "must be a string");
  return v.get<std::string>();
}

int Document::integer(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  return integer(object, at, name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int Document::integer(const nlohmann::json& object, const std::string& at, const std::string& name, int minimum,
                      int maximum) const {
  const auto& v = member(object, at, name);
  // The test is on how the number was parsed: 3 passes, while 3.0 is a floating-point value and is
  // refused.
  if (!v.is_number_integer()) fail(join(at, name), "must be a whole number");
  // Never returns, since fail() throws; the code after each call relies on that.
  const auto outside = [&](const std::string& value) {
    fail(join(at, name), "is " + value + ", outside " + std::to_string(minimum) + " to " + std::to_string(maximum));
  };
  // Above the largest signed number the parser keeps it unsigned; read signed, it would wrap.
  if (v.is_number_unsigned() &&
      v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    outside(std::to_string(v.get<std::uint64_t>()));
  const auto value = v.get<std::int64_t>();
  // Compared in 64 bits before narrowing: 4294967297 is refused here, where a cast to a 32-bit int
  // would have turned it into 1.
  if (value < minimum || value > maximum) outside(std::to_string(value));
  return static_cast<int>(value);
}

float Document::number(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  return finite(member(object, at, name), join(at, name));
}

float Document::finite(const nlohmann::json& value, const std::string& at) const {
  if (!value.is_number()) fail(at, "must be a number");
  const double d = value.get<double>();
  // Narrowed beyond a float's range a number becomes infinity, and a time or a distance of infinity
  // leaves the game waiting for ever.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    fail(at, "is too large: the game's numbers lie between -3.4e38 and 3.4e38");
  return static_cast<float>(d);
}

bool Document::boolean(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  const auto& v = member(object, at, name);
  // Nothing is converted: 0, 1 and "true" are all refused.
  if (!v.is_boolean()) fail(join(at, name), "must be true or false");
  return v.get<bool>();
}

// Checks only that the member is a list. Its elements are unchecked and may be of mixed kinds, so
// callers test each one, with finite() for numbers.
const nlohmann::json& Document::array(const nlohmann::json& object, const std::string& at,
                                      const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_array()) fail(join(at, name), "must be a list");
  return v;
}

// An empty object passes; its own members are checked when they are read.
const nlohmann::json& Document::object(const nlohmann::json& object, const std::string& at,
                                       const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_object()) fail(join(at, name), "must be an object");
  return v;
}

}  // namespace eng::content
