// Phrases: tables from files, the language from an override or the system locale, positional arguments,
// and what a missing phrase or a phrase that wants more arguments than it got shows (its key, logged once).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace eng::loc {
namespace {

class Phrases : public ::testing::Test {
 protected:
  void SetUp() override {
    write("en.json", R"({"LevelCaption": "Level {0}", "Shop": "Shop", "CafeBonus": "Café bonus", "Only": "English"})");
    write("de.json",
          R"({"LevelCaption": "Level {0}", "Shop": "Laden", "CafeBonus": "Café-Bonus", "Odd": "{0} von {1}"})");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  std::size_t logged(const std::string& what) const {
    const std::string s = captured.text();
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }

  testsupport::TempFolder temp{"phrases"};
  const std::filesystem::path folder = temp.path();
  testsupport::CapturedLog captured;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(Phrases, TheSystemLocaleOrAnOverridePicksTheLanguage) {
  Localization phrases;
  ASSERT_EQ(phrases.loadFolder(folder), 2);
  EXPECT_EQ(phrases.language(), "en") << "before any choice, the fallback";
  ::setenv("LANG", "de_DE.UTF-8", 1);
  phrases.chooseLanguage();
  EXPECT_EQ(phrases.language(), "de");
  EXPECT_EQ(phrases.translate("Shop"), "Laden");
  EXPECT_EQ(phrases.translate("CafeBonus"), "Café-Bonus");
  ::setenv("LC_ALL", "C", 1);  // says nothing about a language: LANG still counts
  phrases.chooseLanguage();
  EXPECT_EQ(phrases.language(), "de");
  phrases.chooseLanguage("en");
  EXPECT_EQ(phrases.language(), "en");
  ::setenv("LC_ALL", "fr_FR.UTF-8", 1);  // a language we have no table for
  phrases.chooseLanguage();
  EXPECT_EQ(phrases.language(), "en");
  const unsigned before = phrases.revision();
  EXPECT_FALSE(phrases.setLanguage("xx"));
  EXPECT_EQ(phrases.revision(), before);
  EXPECT_TRUE(phrases.setLanguage("de"));
  EXPECT_GT(phrases.revision(), before);
}

TEST(Localization, LanguageCodesComeFromPosixLocaleNames) {
  for (const auto& [locale, code] : std::vector<std::pair<std::string, std::string>>{{"de_DE.UTF-8", "de"},
                                                                                     {"de", "de"},
                                                                                     {"en_GB", "en"},
                                                                                     {"DE_at@euro", "de"},
                                                                                     {"C", ""},
                                                                                     {"POSIX", ""},
                                                                                     {"", ""}})
    EXPECT_EQ(Localization::languageOfLocale(locale), code) << locale;
}

TEST_F(Phrases, ArgumentsGoInByPosition) {
  Localization phrases;
  phrases.loadFolder(folder);
  EXPECT_EQ(phrases.translate("LevelCaption", {"7"}), "Level 7");
  phrases.setLanguage("de");
  EXPECT_EQ(phrases.translate("Odd", {"3", "5"}), "3 von 5");
  EXPECT_EQ(phrases.translate("Shop", {"unused"}), "Laden") << "an argument the phrase does not use is fine";
}

TEST_F(Phrases, APhraseWantingMoreArgumentsShowsItsKeyAndIsLoggedOnce) {
  Localization phrases;
  phrases.loadFolder(folder);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(phrases.translate("LevelCaption"), "LevelCaption");
  EXPECT_EQ(logged("does not fit"), 1u);
  phrases.setLanguage("de");
  EXPECT_EQ(phrases.translate("Odd", {"1"}), "Odd");
  EXPECT_EQ(logged("does not fit"), 2u) << "another key is logged too, once";
}

TEST_F(Phrases, AMissingKeyShowsItselfAndAPhraseMissingInOneLanguageFallsBack) {
  Localization phrases;
  phrases.loadFolder(folder);
  phrases.setLanguage("de");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(phrases.translate("NoSuchPhrase"), "NoSuchPhrase");
  EXPECT_EQ(logged("no phrase \"NoSuchPhrase\""), 1u);
  EXPECT_EQ(phrases.translate("Only"), "English");
  EXPECT_TRUE(phrases.has("Only"));
  EXPECT_FALSE(phrases.has("NoSuchPhrase"));
}

TEST_F(Phrases, DamagedTablesAreSkippedAndBadEntriesDropped) {
  write("fr.json", "{ this is not json");
  write("it.json", R"(["a", "list"])");
  write("es.json", R"({"Shop": "Tienda", "Claim": 12})");
  Localization phrases;
  EXPECT_EQ(phrases.loadFolder(folder), 3) << "en, de and es";
  EXPECT_FALSE(phrases.setLanguage("fr"));
  ASSERT_TRUE(phrases.setLanguage("es"));
  EXPECT_EQ(phrases.translate("Shop"), "Tienda");
  EXPECT_EQ(phrases.translate("Claim"), "Claim");
  EXPECT_GE(logged("fr.json is not valid JSON: line 1, column 4"), 1u) << captured.text();
  EXPECT_GE(logged("\"Claim\" is not a string"), 1u);
  EXPECT_EQ(Localization().loadFolder(folder / "missing"), 0);
}

}  // namespace
}  // namespace eng::loc
