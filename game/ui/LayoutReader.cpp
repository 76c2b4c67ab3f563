#include "game/ui/LayoutReader.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <sstream>

namespace Tarnwick::Views {

namespace {

using eng::content::Document;
using nlohmann::json;

std::string Shown(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

const json& LayoutReader::Field(const char* name) {
  Scope& scope = scopes_.back();
  scope.listed.emplace_back(name);
  return doc_.member(*scope.object, scope.at, name);
}

std::string LayoutReader::Join(const std::string& name) const { return Document::join(scopes_.back().at, name); }

float LayoutReader::Number(const json& value, const std::string& at, Range range) const {
  if (!value.is_number()) doc_.fail(at, "must be a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || d < range.low || d > range.high)
    doc_.fail(at, "must be a number from " + Shown(range.low) + " to " + Shown(range.high));
  return static_cast<float>(d);
}

glm::vec2 LayoutReader::Pair(const json& value, const std::string& at, Range range) const {
  if (!value.is_array() || value.size() != 2) doc_.fail(at, "must be a list of 2 numbers");
  return {Number(value[0], at, range), Number(value[1], at, range)};
}

const glm::vec4& LayoutReader::PaletteColour(const json& name, const std::string& at) const {
  if (!name.is_string()) doc_.fail(at, "must name a colour of the palette in interface.json");
  for (const auto& [entry, field] : HudPalette::Entries())
    if (name.get<std::string>() == entry) return palette_.*field;
  doc_.fail(at, "'" + name.get<std::string>() + "' is not a colour of the palette in interface.json");
}

// "gold", {"palette": "ink", "alpha": 0.12} or [r, g, b, a].
glm::vec4 LayoutReader::Colour(const json& value, const std::string& at) const {
  if (value.is_string()) return PaletteColour(value, at);
  if (value.is_object()) {
    for (const auto& [name, item] : value.items())
      if (name != "palette" && name != "alpha") doc_.fail(Document::join(at, name), "is not palette or alpha");
    const glm::vec4& base = PaletteColour(doc_.member(value, at, "palette"), Document::join(at, "palette"));
    return {glm::vec3(base), Number(doc_.member(value, at, "alpha"), Document::join(at, "alpha"), {0.0f, 1.0f})};
  }
  if (!value.is_array() || value.size() != 4)
    doc_.fail(at, "must be a palette name, {\"palette\", \"alpha\"} or a colour [r, g, b, a]");
  glm::vec4 out;
  for (int i = 0; i < 4; ++i) out[i] = Number(value[static_cast<std::size_t>(i)], at, {0.0f, 1.0f});
  return out;
}

void LayoutReader::operator()(const char* name, float& value, Range range) {
  value = Number(Field(name), Join(name), range);
}

void LayoutReader::operator()(const char* name, int& value, int low, int high) {
  const json& v = Field(name);
  if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
    doc_.fail(Join(name), "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  value = v.get<int>();
}

void LayoutReader::operator()(const char* name, glm::vec2& value, Range range) {
  value = Pair(Field(name), Join(name), range);
}

void LayoutReader::operator()(const char* name, glm::vec4& colour) { colour = Colour(Field(name), Join(name)); }

void LayoutReader::operator()(const char* name, std::vector<glm::vec2>& points, Range range, std::size_t atLeast) {
  const json& list = Field(name);
  if (!list.is_array() || list.size() < atLeast)
    doc_.fail(Join(name), "must be a list of at least " + std::to_string(atLeast) + " pairs of numbers");
  points.clear();
  for (std::size_t i = 0; i < list.size(); ++i) points.push_back(Pair(list[i], Document::index(Join(name), i), range));
}

void LayoutReader::operator()(const char* name, std::vector<glm::vec4>& colours, std::size_t atLeast) {
  const json& list = Field(name);
  if (!list.is_array() || list.size() < atLeast)
    doc_.fail(Join(name), "must be a list of at least " + std::to_string(atLeast) + " colours");
  colours.clear();
  for (std::size_t i = 0; i < list.size(); ++i) colours.push_back(Colour(list[i], Document::index(Join(name), i)));
}

void LayoutReader::RefuseUnlisted() const {
  const Scope& scope = scopes_.back();
  for (const auto& [name, value] : scope.object->items()) {
    bool listed = false;
    for (const std::string& l : scope.listed) listed = listed || l == name;
    if (!listed) doc_.fail(Document::join(scope.at, name), "is not a field the interface reads here");
  }
}

}  // namespace Tarnwick::Views
