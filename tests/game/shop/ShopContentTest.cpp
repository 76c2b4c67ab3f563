// The shop's designer data: the shipped skins, cafés and colours meet the catalogue's rules, every
// phrase the shop builds from an id exists in every language, and each kind of mistake in the shop's
// files stops start-up naming the file, the field and the problem.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/content/ContentFile.h"
#include "engine/loc/Localization.h"
#include "game/scene/GameContent.h"
#include "game/shop/ShopRules.h"

namespace Tarnwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads the shipped content through the game's own loader and checks it from two sides. The plain
// tests read the loaded catalogue and phrase tables and assert rules on variety, prices and
// translations. The fixture tests work the other way: they copy the content folder to a temporary
// place, spoil one thing in the copy and expect the load to throw a ContentError that points at
// it. The shipped files are never written to.
TEST(ShopContent, TheShippedCatalogueHasEveryConditionAStartingSkinAndLooksOfItsOwn) {
  const auto content = Scenes::GameContent::Load(TARNWICK_CONTENT_DIR);
  ASSERT_GE(content.peelers.size(), 12u);
  ASSERT_EQ(content.skinLooks.size(), content.peelers.size());
  std::set<UnlockCondition> conditions;
  for (const auto& skin : content.peelers) conditions.insert(skin.condition);
  EXPECT_EQ(conditions.size(), 6u) << "Fruit, Ad, Level, Revive, Days and Coin";
  EXPECT_EQ(content.peelers[0].condition, UnlockCondition::Level);
  // Level 1 or lower means the first skin is open from the start. The mistake table below relies
  // on the same rule: raising this value to 2 must be refused.
  EXPECT_LE(content.peelers[0].requiredValue, 1);
  std::set<BladeShape> blades;
  std::set<HandleShape> handles;
  // The comma makes both inserts the body of the loop. Sets drop duplicates, so the sizes below
  // count distinct shapes, not skins.
  for (const auto& look : content.skinLooks) blades.insert(look.blade.shape), handles.insert(look.handle.shape);
  EXPECT_EQ(blades.size(), 6u) << "every blade shape is worn by some skin";
  EXPECT_EQ(handles.size(), 5u);
  EXPECT_EQ(content.skinLooks[1].blade.shape, BladeShape::Tapered) << "the carrot is carrot-shaped";
  EXPECT_EQ(content.skinLooks[8].blade.material, KnifeMaterial::Gold) << "and gold is gold";
}

TEST(ShopContent, CafesClimbInLevelPriceAndBonus) {
  const auto content = Scenes::GameContent::Load(TARNWICK_CONTENT_DIR);
  const auto& cafes = content.cafes.Cafes;
  ASSERT_GE(cafes.size(), 6u);
  EXPECT_EQ(cafes[0].Price, 0);
  EXPECT_EQ(cafes[0].BonusPercent, 0);
  // Starts at 1 because each café is compared with the one before it; strict comparisons also
  // refuse two equal neighbours.
  for (std::size_t i = 1; i < cafes.size(); ++i) {
    EXPECT_GT(cafes[i].RequiredLevel, cafes[i - 1].RequiredLevel) << i;
    EXPECT_GT(cafes[i].Price, cafes[i - 1].Price) << i;
    EXPECT_GT(cafes[i].BonusPercent, cafes[i - 1].BonusPercent) << i;
  }
  // The café's level and price come within reach of a player who buys nothing else at about the same
  // time: a café is never payable more than a few levels before it may be bought, nor long after.
  for (std::size_t i = 1; i < cafes.size(); ++i) {
    // Counts the levels a player must finish to afford café i, from zero coins. With a reward of
    // 50 and a price of 120 the loop stops at level 3 with 150 coins, so the player is on level 4,
    // and RequiredLevel must then lie between 2 and 12. Levels past the end of the table pay the
    // last entry's reward, and the bound of 200 ends the loop if the price is never reached.
    int level = 0, coins = 0;
    for (; level < 200 && coins < cafes[i].Price; ++level)
      coins += content.levelConfig->levels[std::min<std::size_t>(level, content.levelConfig->levels.size() - 1)]
                   .completionReward;
    EXPECT_LE(level + 1, cafes[i].RequiredLevel + 2) << "café " << i << " stays out of reach too long";
    EXPECT_GE(level + 1, cafes[i].RequiredLevel - 8) << "café " << i << " is payable long before its level";
  }
}

TEST(ShopContent, EveryPhraseTheShopBuildsExistsInEveryLanguage) {
  const auto content = Scenes::GameContent::Load(TARNWICK_CONTENT_DIR);
  eng::loc::Localization phrases;
  ASSERT_GE(phrases.loadFolder(fs::path(TARNWICK_CONTENT_DIR) / "phrases"), 2);
  // Fixed phrases are listed by name; those made from an id are added below through the same
  // functions the shop uses, so a new skin, café or fruit is covered without touching this list.
  std::vector<std::string> keys = {"PeelCondition",     "WatchAdCondition", "ReachLevelCondition", "ReviveCondition",
                                   "PlayDaysCondition", "CafeOffer",        "NoCafeOffer"};
  for (std::size_t i = 0; i < content.peelers.size(); ++i)
    keys.push_back(Views::Shop::CutterPhrase(static_cast<int>(i)));
  for (const auto& cafe : content.cafes.Cafes) keys.push_back(Views::Shop::CafePhrase(cafe.CafeId));
  for (std::size_t i = 0; i < content.gameplay.fruits.size(); ++i)
    keys.push_back(Views::Shop::FruitPhrase(static_cast<int>(i)));
  for (const std::string& language : phrases.languages()) {
    // Read the table itself: a key missing here would otherwise quietly show the fallback language.
    const json table = json::parse(std::ifstream(fs::path(TARNWICK_CONTENT_DIR) / "phrases" / (language + ".json")));
    ASSERT_TRUE(phrases.setLanguage(language));
    for (const std::string& key : keys) {
      EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
      // Two arguments are passed to every phrase, whether it needs them or not. A brace left in
      // the text therefore means a placeholder that neither of them fills.
      const std::string text = phrases.translate(key, {"7", "x"});
      EXPECT_EQ(text.find('{'), std::string::npos) << language << ": " << key << " leaves a placeholder";
    }
    EXPECT_NE(phrases.translate("CafeOffer", {"15"}).find("15"), std::string::npos) << language;
    // The count alone would not prove that the second argument is used, so a mark unlikely to
    // occur in a phrase stands in for it.
    EXPECT_NE(phrases.translate("PeelCondition", {"10", "@"}).find('@'), std::string::npos) << language;
  }
}

class ShopContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique ending over the X's in place, so it needs a writable string, and
    // root can be set only after the call.
    std::string pattern = (fs::temp_directory_path() / "tarnwick-shop-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  // A fresh copy of the shipped content with one change.
  fs::path CopyWith(const std::string& file, const std::function<void(json&)>& change) {
    // The counter gives each call its own folder, so one test can make many copies without an
    // earlier change leaking into a later one.
    const fs::path dir = root / std::to_string(copies++);
    fs::copy(TARNWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
    json doc = json::parse(std::ifstream(dir / file));
    change(doc);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the caller loads the folder.
    std::ofstream(dir / file) << doc.dump(1);
    return dir;
  }
  fs::path root;
  int copies = 0;
};

TEST_F(ShopContentCheck, MistakesNameTheFileTheFieldAndTheProblem) {
  struct Case {
    const char* file;
    std::function<void(json&)> change;
    const char* field;
  };
  // The inner lambda must spell out json& as its return type; with a deduced type it would return
  // a copy and the edits would never reach the document.
  auto skin = [](int i) { return [i](json& d) -> json& { return d["peelers"][i]; }; };
  const Case cases[] = {
      {"peelers.json", [&](json& d) { skin(0)(d)["condition"] = "Coin", skin(0)(d)["requiredValue"] = 10; },
       "peelers[0].condition"},
      {"peelers.json", [&](json& d) { skin(0)(d)["requiredValue"] = 2; }, "peelers[0].condition"},
      {"peelers.json", [&](json& d) { skin(2)(d)["fruit"] = 8; }, "peelers[2].fruit"},
      {"peelers.json", [&](json& d) { skin(3)(d)["fruit"] = 1; }, "peelers[3].fruit"},
      {"peelers.json", [&](json& d) { skin(3)(d)["requiredValue"] = 0; }, "peelers[3].requiredValue"},
      {"peelers.json", [&](json& d) { skin(4)(d)["requiredValue"] = 0; }, "peelers[4].requiredValue"},
      {"peelers.json", [&](json& d) { skin(5)(d)["condition"] = "Luck"; }, "peelers[5].condition"},
      {"peelers.json", [&](json& d) { skin(6)(d)["marketOrder"] = 5; }, "peelers[6].marketOrder"},
      {"peelers.json", [&](json& d) { skin(6)(d)["name"] = ""; }, "peelers[6].name"},
      {"peelers.json", [&](json& d) { skin(7)(d).erase("look"); }, "peelers[7].look"},
      {"peelers.json", [&](json& d) { skin(9)(d)["look"] = skin(2)(d)["look"]; }, "peelers[9].look"},
      {"peelers.json", [&](json& d) { skin(1)(d)["look"]["blade"]["shape"] = "spoon"; }, "peelers[1].look.blade.shape"},
      {"peelers.json", [&](json& d) { skin(1)(d)["look"]["handle"]["material"] = "cheese"; },
       "peelers[1].look.handle.material"},
      {"peelers.json",
       [&](json& d) {
         // Three numbers where a colour needs four.
         skin(1)(d)["look"]["edge"]["colour"] = json::array({1, 1, 1});
       },
       "peelers[1].look.edge.colour"},
      {"peelers.json", [&](json& d) { skin(1)(d)["look"]["accents"][2]["position"][1] = 3.0; },
       "peelers[1].look.accents[2].position"},
      {"peelers.json",
       [&](json& d) {
         // Only the middle number is zero, so a check that looked at the first axis alone would
         // miss it.
         skin(1)(d)["look"]["accents"][0]["scale"] = json::array({0.1, 0, 0.1});
       },
       "peelers[1].look.accents[0].scale"},
      {"peelers.json",
       [&](json& d) {
         // The added accents come from a shipped skin, so each is valid by itself and only their
         // number is wrong; the error must name the list, not an entry.
         for (int i = 0; i < 13; ++i) skin(0)(d)["look"]["accents"].push_back(skin(1)(d)["look"]["accents"][0]);
       },
       "peelers[0].look.accents"},
      {"shop.json", [](json& d) { d["tileColours"].erase("BgLockedColor"); }, "tileColours.BgLockedColor"},
      {"shop.json",
       [](json& d) {
         // The colour itself is well formed and only its key is unknown, so a misspelt name must
         // not be passed over in silence.
         d["tileColours"]["BorderColour"] = json::array({1, 1, 1, 1});
       },
       "tileColours.BorderColour"},
      {"shop.json",
       [](json& d) {
         // The 2 is the only number above 1, so the range has to be checked per channel.
         d["tileColours"]["BgUnlockedColor"] = json::array({1, 2, 1, 1});
       },
       "tileColours.BgUnlockedColor"},
  };
  for (const Case& c : cases) {
    const fs::path dir = CopyWith(c.file, c.change);
    try {
      Scenes::GameContent::Load(dir);
      // ADD_FAILURE records the miss and goes on, so one accepted mistake does not hide the cases
      // after it.
      ADD_FAILURE() << c.file << " " << c.field << ": accepted";
    } catch (const eng::content::ContentError& e) {
      EXPECT_NE(e.file().find(c.file), std::string::npos) << e.what();
      // The field must match exactly, index included, while the file is only searched for its name
      // because the reported text may hold more than that.
      EXPECT_EQ(e.field(), c.field) << e.what();
      EXPECT_FALSE(e.problem().empty());
    }
  }
}

TEST_F(ShopContentCheck, AMissingShopFileStopsStartUpNamingIt) {
  // The empty change is there only to get a complete copy, so the removed file is the sole thing
  // wrong with it.
  const fs::path dir = CopyWith("shop.json", [](json&) {});
  fs::remove(dir / "shop.json");
  try {
    Scenes::GameContent::Load(dir);
    FAIL() << "accepted";
  } catch (const eng::content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("shop.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace Tarnwick
