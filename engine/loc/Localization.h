// The game's phrases in every language it ships: one table of phrase key to text per language, read from
// <folder>/<language>.json ({"LevelCaption": "Level {0}", ...}). Texts take positional arguments by
// composite formatting ("{0}" is argument 0). A key no language has, or a phrase that asks for more
// arguments than it is given, shows the key itself and is logged once per key; nothing here throws.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::loc {

class Localization {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  explicit Localization(std::string fallbackLanguage = "en")
      : fallback_(std::move(fallbackLanguage)), language_(fallback_) {}

  // Reads every <language>.json of the folder; a file that is not a flat object of strings is logged and
  // skipped (a single bad entry only loses that entry). The number of tables read.
  int loadFolder(const std::filesystem::path& folder);
  void addTable(const std::string& language, Table phrases);

  // The language code of a POSIX locale name: "de_DE.UTF-8" and "de" give "de", "C" and "POSIX" give "".
  static std::string languageOfLocale(std::string_view locale);
  // The first of LC_ALL, LC_MESSAGES and LANG that names a language; "" when none does.
  static std::string systemLanguage();

  // Switches to a language that has a table; an unknown one is logged and changes nothing.
  bool setLanguage(const std::string& language);
  // `override` when it has a table, else the system's language when it has one, else the fallback.
  void chooseLanguage(const std::string& override = {});
  const std::string& language() const { return language_; }
  const std::string& fallbackLanguage() const { return fallback_; }
  std::vector<std::string> languages() const;
  bool has(const std::string& key) const;

  // The phrase for `key` in the current language (or, missing there, in the fallback language) with the
  // arguments put in.
  std::string translate(const std::string& key, const std::vector<std::string>& arguments = {}) const;

  // Rises whenever the language or a table changes, so translated texts know to translate again.
  unsigned revision() const { return revision_; }

 private:
  const std::string* find(const std::string& language, const std::string& key) const;
  // Each problem of each key is logged the first time only: a text redrawn every frame must not flood the log.
  void reportOnce(const std::string& problem, const std::string& key, const std::string& message) const;

  std::string fallback_;
  std::string language_;
  std::map<std::string, Table> tables_;
  unsigned revision_ = 0;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace eng::loc
