// Reads a layout struct of the HUD from its designer file and checks every field its `visit` lists:
// present, of its kind, finite and within its range; colours are palette names, a palette colour at
// another alpha, or [r, g, b, a]. A name the struct does not list is refused, so a misspelt field
// stops start-up instead of quietly changing nothing.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "game/ui/HudPalette.h"
#include "game/ui/LayoutFields.h"

namespace Tarnwick::Views {

class LayoutReader {
 public:
  LayoutReader(const eng::content::Document& doc, const HudPalette& palette) : doc_(doc), palette_(palette) {}

  // Fills `out` from `object`, found at `at` in the file; throws eng::content::ContentError.
  template <class T>
  void Read(const nlohmann::json& object, const std::string& at, T& out) {
    if (!object.is_object()) doc_.fail(at, "must be an object");
    scopes_.push_back({&object, at, {}});
    out.visit(*this);
    RefuseUnlisted();
    scopes_.pop_back();
  }

  // What the structs' `visit` calls, one field at a time.
  void operator()(const char* name, float& value, Range range);
  void operator()(const char* name, int& value, int low, int high);
  void operator()(const char* name, glm::vec2& value, Range range);
  void operator()(const char* name, glm::vec4& colour);
  void operator()(const char* name, std::vector<glm::vec2>& points, Range range, std::size_t atLeast);
  void operator()(const char* name, std::vector<glm::vec4>& colours, std::size_t atLeast);
  template <class T>
  void operator()(const char* name, T& nested) {
    Read(Field(name), Join(name), nested);
  }
  // The fields of `part` written among the current object's own.
  template <class T>
  void Merge(T& part) {
    part.visit(*this);
  }

 private:
  struct Scope {
    const nlohmann::json* object;
    std::string at;
    std::vector<std::string> listed;
  };

  const nlohmann::json& Field(const char* name);
  std::string Join(const std::string& name) const;
  float Number(const nlohmann::json& value, const std::string& at, Range range) const;
  glm::vec2 Pair(const nlohmann::json& value, const std::string& at, Range range) const;
  glm::vec4 Colour(const nlohmann::json& value, const std::string& at) const;
  const glm::vec4& PaletteColour(const nlohmann::json& name, const std::string& at) const;
  void RefuseUnlisted() const;

  const eng::content::Document& doc_;
  const HudPalette& palette_;
  std::vector<Scope> scopes_;
};

}  // namespace Tarnwick::Views
