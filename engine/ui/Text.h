// Interface texts: a plain text widget, and a localized one that shows the
// translation of a phrase key with positional arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng::ui {

class Text : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

// Keeps a phrase key and its arguments ("{0}" is argument 0); the localization
// layer turns them into the text shown and redoes it when either changes.
class LocalizedText : public Behaviour {
 public:
  const std::string& phraseKey() const { return key_; }
  void setPhraseKey(std::string key) {
    if (key == key_) return;
    key_ = std::move(key);
    ++revision_;
  }
  const std::vector<std::string>& arguments() const { return args_; }
  void setArgument(std::size_t index, std::string value) {
    if (args_.size() <= index) args_.resize(index + 1);
    if (args_[index] == value) return;
    args_[index] = std::move(value);
    ++revision_;
  }
  // Rises whenever the key or an argument changes, so a renderer knows to translate again.
  unsigned revision() const { return revision_; }

 private:
  std::string key_;
  std::vector<std::string> args_;
  unsigned revision_ = 0;
};

}  // namespace eng::ui
