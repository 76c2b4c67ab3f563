#include "engine/serial/NrbfTypeName.h"

namespace eng::nrbf {
namespace {

constexpr int kMaxNesting = 16;

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

class NameParser {
 public:
  explicit NameParser(std::string_view text) : text_(text) {}

  std::optional<TypeName> parse() {
    TypeName type;
    if (!typeSpec(type, 0)) return std::nullopt;
    skipSpaces();
    if (at(',')) {
      type.assembly = trim(text_.substr(pos_ + 1));
      if (type.assembly.empty()) return std::nullopt;
      pos_ = text_.size();
    }
    if (pos_ != text_.size()) return std::nullopt;
    return type;
  }

 private:
  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  void skipSpaces() {
    while (at(' ')) ++pos_;
  }
  // "[]", "[,]" and "[*]" decorate arrays; anything else after '[' opens generic arguments.
  bool arraySuffixAhead() const {
    if (!at('[') || pos_ + 1 >= text_.size()) return false;
    const char next = text_[pos_ + 1];
    return next == ']' || next == ',' || next == '*';
  }

  bool typeSpec(TypeName& out, int depth) {
    if (depth > kMaxNesting) return false;
    skipSpaces();
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\\') {  // escapes a delimiter that is part of the name
        if (pos_ + 1 >= text_.size()) return false;
        out.name += text_[pos_ + 1];
        pos_ += 2;
        continue;
      }
      if (c == '[' || c == ']' || c == ',' || c == '*' || c == '&') break;
      out.name += c;
      ++pos_;
    }
    out.name = std::string(trim(out.name));
    if (out.name.empty()) return false;
    if (at('[') && !arraySuffixAhead() && !genericArguments(out, depth)) return false;
    for (;;) {
      if (at('*') || at('&')) {
        out.suffix += text_[pos_++];
      } else if (arraySuffixAhead()) {
        out.suffix += text_[pos_++];
        while (pos_ < text_.size() && (at(',') || at('*') || at(' '))) out.suffix += text_[pos_++];
        if (!at(']')) return false;
        out.suffix += text_[pos_++];
      } else {
        return true;
      }
    }
  }

  bool genericArguments(TypeName& out, int depth) {
    ++pos_;  // '['
    for (;;) {
      skipSpaces();
      TypeName argument;
      if (at('[')) {  // assembly-qualified argument
        ++pos_;
        if (!typeSpec(argument, depth + 1)) return false;
        skipSpaces();
        if (at(',')) {
          const std::size_t end = text_.find(']', pos_);
          if (end == std::string_view::npos) return false;
          argument.assembly = trim(text_.substr(pos_ + 1, end - pos_ - 1));
          if (argument.assembly.empty()) return false;
          pos_ = end;
        }
        if (!at(']')) return false;
        ++pos_;
      } else if (!typeSpec(argument, depth + 1)) {
        return false;
      }
      out.genericArguments.push_back(std::move(argument));
      skipSpaces();
      if (at(',')) {
        ++pos_;
        continue;
      }
      if (!at(']')) return false;
      ++pos_;
      return true;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string_view TypeName::assemblySimpleName() const {
  const std::string_view full = assembly;
  return trim(full.substr(0, full.find(',')));
}

std::optional<TypeName> parseTypeName(std::string_view text) { return NameParser(text).parse(); }

}  // namespace eng::nrbf
