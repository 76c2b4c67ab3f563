#include "engine/content/JsonError.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng::content {

namespace {

using nlohmann::json;

// Builds nothing: it only keeps what the parser says when it gives up. Reading a text a second time
// costs nothing that matters, and only when the first reading already failed.
class ErrorRecorder : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(json::number_integer_t) override { return true; }
  bool number_unsigned(json::number_unsigned_t) override { return true; }
  bool number_float(json::number_float_t, const std::string&) override { return true; }
  bool string(std::string&) override { return true; }
  bool binary(json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(std::string&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& e) override {
    failed = true;
    // A syntax error's position is the character that broke it; a number too large for a double is
    // reported once the whole number is read, so point at its start.
    offset = e.id == 406 ? position - std::min(position, lastToken.size()) : (position > 0 ? position - 1 : 0);
    reason = e.id == 406 ? std::string("a number too large to hold") : reasonOf(e.what());
    return false;
  }

  bool failed = false;
  std::size_t offset = 0;  // of the offending byte, from 0
  std::string reason;

 private:
  // "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while parsing
  // object key - invalid literal; last read: '{ l'; expected string literal" keeps "syntax error ...
  // invalid literal; expected string literal": the position is given in our own terms, and what was
  // last read may be a megabyte long.
  static std::string reasonOf(std::string message) {
    if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    if (auto read = message.find("; last read: '"); read != std::string::npos) {
      const auto end = message.find("'; ", read + 14);
      message.erase(read, end == std::string::npos ? std::string::npos : end + 1 - read);
    }
    constexpr std::size_t kMostChars = 160;
    if (message.size() > kMostChars) message = message.substr(0, kMostChars) + "...";
    return message;
  }
};

}  // namespace

std::string describeJsonError(std::string_view text) {
  ErrorRecorder recorder;
  json::sax_parse(text.begin(), text.end(), &recorder);
  if (!recorder.failed) return {};
  const std::size_t offset = std::min(recorder.offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto lineStart = before.rfind('\n');
  const auto column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + recorder.reason;
}

}  // namespace eng::content
