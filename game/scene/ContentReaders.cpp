/*
 * Shared checks for designer files: a bad value ends in doc.fail() with the path of the field, so
 * callers get back only values that passed. The path grows as a reader goes down, by join for a
 * member and index for a list entry.
 */
#include "game/scene/ContentReaders.h"

#include <cmath>

namespace Tarnwick::Scenes {

using eng::content::Document;
using nlohmann::json;

glm::vec3 ReadVec3(const Document& doc, const json& object, const std::string& at, const std::string& name) {
  const auto& v = doc.array(object, at, name);
  if (v.size() != 3) doc.fail(Document::join(at, name), "must be a list of 3 numbers");
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) doc.fail(Document::join(at, name), "must be a list of 3 numbers");
    out[i] = doc.finite(v[i], Document::index(Document::join(at, name), static_cast<std::size_t>(i)));
  }
  return out;
}

glm::vec4 ReadColour(const Document& doc, const json& value, const std::string& at) {
  if (!value.is_array() || value.size() != 4) doc.fail(at, "must be a colour [r, g, b, a]");
  glm::vec4 out;
  for (int i = 0; i < 4; ++i) {
    // The type is tested first because get<float>() throws on a string. 0 and 1 pass; 255 does
    // not.
    if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f)
      doc.fail(at, "colour channels must be numbers from 0 to 1");
    out[i] = value[i].get<float>();
  }
  return out;
}

float Positive(const Document& doc, const json& object, const std::string& at, const std::string& name) {
  const float v = doc.number(object, at, name);
  // Written as a negated test so that NaN, for which > is false, would be refused too.
  if (!(v > 0.0f)) doc.fail(Document::join(at, name), "must be greater than 0");
  return v;
}

void RefuseUnknown(const Document& doc, const json& object, const std::string& at,
                   std::initializer_list<const char*> known) {
  for (const auto& [name, value] : object.items()) {
    bool found = false;
    // Only unknown names are caught here: a known field that is absent is left to the reader that
    // needs it.
    for (const char* k : known) found = found || name == k;
    if (!found) doc.fail(Document::join(at, name), "is not a field the game reads here");
  }
}

}  // namespace Tarnwick::Scenes
