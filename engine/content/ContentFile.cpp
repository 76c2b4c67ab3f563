#include "engine/content/ContentFile.h"

#include <cmath>
#include <limits>

#include "engine/platform/AtomicFile.h"

namespace eng::content {

namespace {
constexpr std::uintmax_t kMaxContentBytes = 16u * 1024u * 1024u;
}

ContentError::ContentError(std::string file, std::string field, std::string problem)
    : std::runtime_error(file + (field.empty() ? "" : ": " + field) + ": " + problem),
      file_(std::move(file)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

Document Document::load(const std::filesystem::path& path) {
  auto read = readWholeFile(path, kMaxContentBytes);
  if (!read.bytes) throw ContentError(path.string(), "", read.error);
  auto parsed = nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
  if (parsed.is_discarded()) throw ContentError(path.string(), "", "not valid JSON");
  return Document(path.string(), std::move(parsed));
}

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
  if (!v.is_number_integer()) fail(join(at, name), "must be a whole number");
  const auto value = v.get<long long>();
  if (value < minimum || value > maximum)
    fail(join(at, name),
         "is " + std::to_string(value) + ", outside " + std::to_string(minimum) + " to " + std::to_string(maximum));
  return static_cast<int>(value);
}

float Document::number(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_number()) fail(join(at, name), "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) fail(join(at, name), "must be finite");
  return static_cast<float>(d);
}

bool Document::boolean(const nlohmann::json& object, const std::string& at, const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_boolean()) fail(join(at, name), "must be true or false");
  return v.get<bool>();
}

const nlohmann::json& Document::array(const nlohmann::json& object, const std::string& at,
                                      const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_array()) fail(join(at, name), "must be a list");
  return v;
}

const nlohmann::json& Document::object(const nlohmann::json& object, const std::string& at,
                                       const std::string& name) const {
  const auto& v = member(object, at, name);
  if (!v.is_object()) fail(join(at, name), "must be an object");
  return v;
}

}  // namespace eng::content
