#include "engine/core/Material.h"

#include <algorithm>

namespace eng {
namespace {

template <typename Entries>
auto findEntry(Entries& entries, std::string_view name) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
}

}  // namespace

bool Material::hasFloat(std::string_view name) const { return findEntry(floats_, name) != floats_.end(); }

float Material::getFloat(std::string_view name, float fallback) const {
  auto it = findEntry(floats_, name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view name, float value) {
  auto it = findEntry(floats_, name);
  if (it == floats_.end())
    floats_.emplace_back(std::string(name), value);
  else
    it->second = value;
}

bool Material::hasColor(std::string_view name) const { return findEntry(colors_, name) != colors_.end(); }

glm::vec4 Material::getColor(std::string_view name, glm::vec4 fallback) const {
  auto it = findEntry(colors_, name);
  return it == colors_.end() ? fallback : it->second;
}

void Material::setColor(std::string_view name, glm::vec4 value) {
  auto it = findEntry(colors_, name);
  if (it == colors_.end())
    colors_.emplace_back(std::string(name), value);
  else
    it->second = value;
}

}  // namespace eng
