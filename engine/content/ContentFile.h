// Reading designer data: JSON files checked field by field, so that a bad file
// stops start-up with a message naming the file, the field and what was wrong.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace eng::content {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, field_, problem_;
};

// A parsed JSON document and the file it came from, so every check can name both.
class Document {
 public:
  // Throws ContentError when the file is missing, too large or not JSON (saying at which line and
  // column the text stops being JSON).
  static Document load(const std::filesystem::path& path);
  Document(std::string file, nlohmann::json root) : file_(std::move(file)), root_(std::move(root)) {}

  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return root_; }

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, field, problem);
  }

  // The member `name` of `object` (whose path is `at`), checked to be of the expected kind.
  const nlohmann::json& member(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  std::string string(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  int integer(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  int integer(const nlohmann::json& object, const std::string& at, const std::string& name, int minimum,
              int maximum) const;
  // A number as the game holds it, a float: one a float cannot hold is refused rather than taken as
  // infinity. `finite` reads a value already in hand (a list's element) whose path is `at`.
  float number(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  float finite(const nlohmann::json& value, const std::string& at) const;
  bool boolean(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  const nlohmann::json& array(const nlohmann::json& object, const std::string& at, const std::string& name) const;
  const nlohmann::json& object(const nlohmann::json& object, const std::string& at, const std::string& name) const;

  static std::string join(const std::string& at, const std::string& name) {
    return at.empty() ? name : at + "." + name;
  }
  static std::string index(const std::string& at, std::size_t i) { return at + "[" + std::to_string(i) + "]"; }

 private:
  std::string file_;
  nlohmann::json root_;
};

}  // namespace eng::content
