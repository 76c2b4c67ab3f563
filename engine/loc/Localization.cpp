#include "engine/loc/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/content/JsonError.h"
#include "engine/core/Log.h"

namespace eng::loc {

namespace {
// Phrase tables are small; anything this large is not one.
constexpr std::uintmax_t kMaxTableBytes = 4u * 1024u * 1024u;
}  // namespace

int Localization::loadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    log::error("phrases: cannot read folder {}: {}", folder.string(), ec.message());
    return 0;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : it)
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& file : files) {
    const std::string language = file.stem().string();
    if (std::filesystem::file_size(file, ec) > kMaxTableBytes || ec) {
      log::error("phrases: {} is too large or unreadable; skipped", file.string());
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      log::error("phrases: {} is not valid JSON: {}; language '{}' skipped", file.string(),
                 content::describeJsonError(text), language);
      continue;
    }
    if (!doc.is_object()) {
      log::error("phrases: {} is not a JSON object of phrases; language '{}' skipped", file.string(), language);
      continue;
    }
    Table table;
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        log::error("phrases: {}: \"{}\" is not a string; that phrase is skipped", file.string(), key);
        continue;
      }
      table.emplace(key, value.get<std::string>());
    }
    addTable(language, std::move(table));
    ++loaded;
  }
  if (!tables_.count(fallback_))
    log::warn("phrases: no table for the fallback language '{}' in {}", fallback_, folder.string());
  return loaded;
}

void Localization::addTable(const std::string& language, Table phrases) {
  tables_[language] = std::move(phrases);
  ++revision_;
}

std::string Localization::languageOfLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (code == "c" || code == "posix") return {};
  return code;
}

std::string Localization::systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string code = languageOfLocale(value);
    if (!code.empty()) return code;
  }
  return {};
}

bool Localization::setLanguage(const std::string& language) {
  if (!tables_.count(language)) {
    log::warn("phrases: no phrases for language '{}'; staying with '{}'", language, language_);
    return false;
  }
  if (language != language_) {
    language_ = language;
    ++revision_;
  }
  return true;
}

void Localization::chooseLanguage(const std::string& override) {
  for (const std::string& candidate : {override, systemLanguage(), fallback_})
    if (!candidate.empty() && tables_.count(candidate)) {
      setLanguage(candidate);
      log::info("phrases: language '{}'", candidate);
      return;
    }
}

std::vector<std::string> Localization::languages() const {
  std::vector<std::string> out;
  for (const auto& [language, table] : tables_) out.push_back(language);
  return out;
}

const std::string* Localization::find(const std::string& language, const std::string& key) const {
  auto t = tables_.find(language);
  if (t == tables_.end()) return nullptr;
  auto p = t->second.find(key);
  return p == t->second.end() ? nullptr : &p->second;
}

bool Localization::has(const std::string& key) const { return find(language_, key) || find(fallback_, key); }

void Localization::reportOnce(const std::string& problem, const std::string& key, const std::string& message) const {
  if (reported_.insert(problem + '\n' + key).second) log::warn("phrases: {}", message);
}

std::string Localization::translate(const std::string& key, const std::vector<std::string>& arguments) const {
  const std::string* phrase = find(language_, key);
  if (!phrase) {
    phrase = find(fallback_, key);
    if (!phrase) {
      reportOnce("missing", key, fmt::format("no phrase \"{}\" in any language; the key is shown", key));
      return key;
    }
    if (language_ != fallback_)
      reportOnce("fallback", key,
                 fmt::format("no phrase \"{}\" in '{}'; the '{}' one is shown", key, language_, fallback_));
  }
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& a : arguments) store.push_back(a);
  try {
    return fmt::vformat(*phrase, store);
  } catch (const fmt::format_error& e) {
    reportOnce("arguments", key,
               fmt::format("phrase \"{}\" does not fit its {} argument(s) ({}); the key is shown", key,
                           arguments.size(), e.what()));
    return key;
  }
}

}  // namespace eng::loc
