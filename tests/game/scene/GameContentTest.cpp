// The designer data is checked at start-up: the shipped files load, and each kind of mistake stops
// start-up with a message naming the file, the field and the problem.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/ContentFile.h"
#include "game/scene/GameContent.h"
#include "support/TempFolder.h"

namespace Tarnwick::Scenes {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Proves that the shipped designer data loads and that a single damaged value in it stops the load
// with a precise error. Each test starts from a private copy of the content folder, so edits never
// touch the shipped files. The tables pair one edit with the field the error must name; a shared
// helper makes the copy, applies the edit, loads the folder and compares the error. Two tests work
// without that helper: one loads the shipped folder directly, the other overwrites a file with
// text that does not parse.
class GameContentCheck : public ::testing::Test {
 protected:
  // Called again by the tables below for a fresh copy of the shipped content before each case.
  void SetUp() override {
    // The old copy has to go first: a recursive copy without an overwrite option reports an error
    // when it meets a file that already exists. On the first call there is nothing to remove,
    // which is not an error.
    fs::remove_all(dir);
    fs::copy(TARNWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  // Works on the parsed document, so an edit changes one value and leaves the rest as shipped.
  // Indexing a key that does not exist creates it, and erasing a missing key does nothing, so a
  // misspelt path in a table adds a stray field instead of failing here.
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing below.
    json doc = json::parse(std::ifstream(dir / file));
    change(doc);
    // Opening the stream truncates the file, and its destruction at the end of the statement
    // flushes the text, so a load that follows reads the complete document.
    std::ofstream(dir / file) << doc.dump(1);
  }
  // One edit to a fresh copy, which the load must refuse naming the file and the field.
  struct Refusal {
    const char* file;
    std::function<void(json&)> change;
    const char* field;
    // Needed when a rule compares values from two files. Left null, the error must name the edited
    // file.
    const char* refusedIn = nullptr;  // when another file than the edited one is named
  };
  // Makes its own fresh copy, so cases do not build on each other and can stand in any order. Its
  // failures are non-fatal, so one wrong case still lets the rest of the table run.
  void ExpectRefused(const Refusal& c) {
    SetUp();
    Edit(c.file, c.change);
    // Only a ContentError counts as a refusal. Any other exception leaves this function and fails
    // the whole test, skipping the cases after it.
    try {
      GameContent::Load(dir);
      ADD_FAILURE() << c.file << " " << c.field << ": accepted";
    } catch (const eng::content::ContentError& e) {
      // The file is matched as a part of the reported name, so a full path passes too, while the
      // field below must match exactly, indices included.
      EXPECT_NE(e.file().find(c.refusedIn ? c.refusedIn : c.file), std::string::npos) << e.what();
      EXPECT_EQ(e.field(), c.field) << e.what();
      EXPECT_FALSE(e.problem().empty()) << e.what();
    }
  }
  testsupport::TempFolder temp_{"content"};
  // Must stay declared after temp_, because members are initialised in declaration order and this
  // path is built from that folder.
  const fs::path dir = temp_.path() / "content";
};

TEST_F(GameContentCheck, ShippedContentMeetsEveryRule) {
  // Reads the shipped folder itself, not the fixture's copy.
  const GameContent content = GameContent::Load(TARNWICK_CONTENT_DIR);
  EXPECT_GE(content.fruitPrefabs.size(), 6u);
  EXPECT_GE(content.levelConfig->levels.size(), 40u);
  ASSERT_EQ(content.obstacleConfig->difficultyLevels.size(), 5u);
  // Indexed by the rotation type's numeric value, which must therefore stay within 0 to 2; a
  // further type needs a larger array and another term in the check below.
  bool types[3] = {false, false, false};
  for (const auto& list : content.gameplay.obstacles)
    for (const auto& obstacle : list)
      for (const auto& spinner : obstacle.spinners) types[static_cast<int>(spinner.rotation.type)] = true;
  EXPECT_TRUE(types[0] && types[1] && types[2]) << "every rotation type is used by some obstacle";
  // Starts below zero so that a first level with a reward of 0 passes.
  int previous = -1;
  for (const auto& level : content.levelConfig->levels) {
    // Equal neighbours are allowed: 10, 10, 15 passes, while 10, 15, 12 fails at the third level.
    EXPECT_GE(level.completionReward, previous) << "rewards never shrink along the catalogue";
    previous = level.completionReward;
  }
}

TEST_F(GameContentCheck, MistakesNameTheFileTheFieldAndTheProblem) {
  // A missing key is reported under the name it should have had, and an unknown key under its own
  // name. The unknown "colur" and "orangeish" receive copies of existing values and the originals
  // stay in place, so the extra name is the only thing wrong.
  const Refusal cases[] = {
      {"fruits.json", [](json& d) { d["kinds"][1]["peel"]["piecesPerRing"] = 29; }, "kinds[1].peel"},
      {"fruits.json", [](json& d) { d["kinds"][0]["radius"] = 1.2; }, "kinds[0].radius"},
      {"fruits.json", [](json& d) { d["kinds"][2]["rotation"]["type"] = "Wobbly"; }, "kinds[2].rotation.type"},
      {"colors.json", [](json& d) { d["obstacleColors"].erase(0); }, "obstacleColors"},
      {"levels.json",
       [](json& d) { d["levels"][3]["fruits"].push_back("Easy"), d["levels"][3]["fruits"].push_back("Easy"); },
       "levels[3].fruits"},
      {"levels.json", [](json& d) { d["levels"] = json::array(); }, "levels"},
      {"obstacles.json", [](json& d) { d["difficultyLevels"][4]["obstacles"] = json::array(); },
       "difficultyLevels[4].obstacles"},
      {"obstacles.json", [](json& d) { d["difficultyLevels"].erase(0); }, "difficultyLevels"},
      {"scene.json", [](json& d) { d["knife"].erase("triggerSize"); }, "knife.triggerSize"},
      {"scene.json", [](json& d) { d["knife"]["blade"]["colur"] = d["knife"]["blade"]["colour"]; },
       "knife.blade.colur"},
      {"scene.json", [](json& d) { d["table"]["size"][1] = 0.0; }, "table.size"},
      {"scene.json", [](json& d) { d["spit"]["position"][2] = 1e300; }, "spit.position[2]"},
      {"scene.json", [](json& d) { d["blender"]["shake"]["degrees"] = 90.0; }, "blender.shake.degrees"},
      {"scene.json", [](json& d) { d["camera"].erase("framingAspect"); }, "camera.framingAspect"},
      {"settings.json", [](json& d) { d["privacyPolicyUrl"] = "javascript:alert(1)"; }, "privacyPolicyUrl"},
      {"settings.json", [](json& d) { d["remoteConfigUrl"] = "file:///etc/passwd"; }, "remoteConfigUrl"},
      {"settings.json", [](json& d) { d.erase("analyticsUrl"); }, "analyticsUrl"},
      {"settings.json", [](json& d) { d["storePagePrefix"] = "details?id="; }, "storePagePrefix"},
      {"settings.json", [](json& d) { d["applicationVersion"] = ""; }, "applicationVersion"},
      {"settings.json", [](json& d) { d["adUnits"]["builtInRewarded"] = "E207B4C91F6A43D8B5C02E97A1D86F54"; },
       "adUnits.builtInRewarded"},
      {"settings.json", [](json& d) { d["houseAds"]["videoFillRate"] = 1.5; }, "houseAds.videoFillRate"},
      {"settings.json", [](json& d) { d["houseAds"]["bannerFillRate"] = -0.1; }, "houseAds.bannerFillRate"},
      {"settings.json", [](json& d) { d["houseAds"]["videoSeconds"] = 0; }, "houseAds.videoSeconds"},
      {"settings.json", [](json& d) { d["houseAds"]["loadSeconds"] = "soon"; }, "houseAds.loadSeconds"},
      {"settings.json", [](json& d) { d["houseAds"].erase("interstitialCloseSeconds"); },
       "houseAds.interstitialCloseSeconds"},
      {"settings.json", [](json& d) { d.erase("houseAds"); }, "houseAds"},
      {"hud.json", [](json& d) { d["ads"]["close"]["size"] = -1; }, "ads.close.size"},
      {"interface.json",
       [](json& d) {
         // The error names the palette entry as a whole, with no index into the list.
         d["palette"]["gold"] = json::array({1.0, 0.8, 0.2});
       },
       "palette.gold"},
      {"interface.json", [](json& d) { d["palette"]["orangeish"] = d["palette"]["orange"]; }, "palette.orangeish"},
      {"interface.json", [](json& d) { d["palette"].erase("dim"); }, "palette.dim"},
      {"hud.json", [](json& d) { d["credits"] = json::object(); }, "credits"},
      {"hud.json", [](json& d) { d["menu"]["shopButton"]["colour2"] = "red"; }, "menu.shopButton.colour2"},
      {"hud.json", [](json& d) { d["claim"]["total"].erase("coinSize"); }, "claim.total.coinSize"},
      {"hud.json", [](json& d) { d["topBar"]["levelCaption"]["fontSize"] = 0; }, "topBar.levelCaption.fontSize"},
      {"hud.json", [](json& d) { d["banners"]["frenzy"]["position"][1] = 1e39; }, "banners.frenzy.position"},
      {"hud.json", [](json& d) { d["banners"]["frenzy"]["position"] = json::array({0}); }, "banners.frenzy.position"},
      {"hud.json", [](json& d) { d["shop"]["close"]["colour"] = "pink"; }, "shop.close.colour"},
      {"hud.json", [](json& d) { d["claim"]["rule"]["colour"]["alpha"] = 2; }, "claim.rule.colour.alpha"},
      {"hud.json", [](json& d) { d["scorePops"]["positions"] = json::array(); }, "scorePops.positions"},
      {"hud.json", [](json& d) { d["style"]["pill"]["lipShade"] = 1.5; }, "style.pill.lipShade"},
      {"hud.json", [](json& d) { d["banners"]["levelEnd"]["pieces"] = 2.5; }, "banners.levelEnd.pieces"},
      {"hud.json", [](json& d) { d["settings"]["switch"]["icon"] = "speaker"; }, "settings.switch.icon"},
      {"cafes.json", [](json& d) { d["cafes"][2]["inGameSprite"] = "bg_moon"; }, "cafes[2].inGameSprite"},
      {"backdrops.json", [](json& d) { d["backdrops"]["bg_beach"]["pieces"][3]["shape"] = "star"; },
       "backdrops.bg_beach.pieces[3].shape"},
      {"backdrops.json",
       [](json& d) {
         // Only the middle axis is zero, yet the expected field is the whole scale and not
         // scale[1]. The zero in the table's size is reported the same way.
         d["backdrops"]["bg_city"]["pieces"][0]["scale"] = json::array({1, 0, 1});
       },
       "backdrops.bg_city.pieces[0].scale"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

// A number a float cannot hold would load as infinity: a blend that never ends, a blade at no angle.
TEST_F(GameContentCheck, NumbersBeyondWhatTheGameHoldsAreRefused) {
  // The largest float is about 3.4e38, so 1e39 and 5e38 are ordinary doubles to the JSON parser
  // and overflow only when narrowed. The negative case covers the other end of the range.
  const Refusal cases[] = {
      {"scene.json", [](json& d) { d["level"]["blendTime"] = 1e39; }, "level.blendTime"},
      {"scene.json", [](json& d) { d["knife"]["triggerSize"][1] = 1e39; }, "knife.triggerSize[1]"},
      {"scene.json", [](json& d) { d["glass"]["position"][0] = -1e39; }, "glass.position[0]"},
      {"scene.json", [](json& d) { d["camera"]["maximumTranslationShake"][2] = 5e38; },
       "camera.maximumTranslationShake[2]"},
      {"obstacles.json",
       [](json& d) { d["difficultyLevels"][1]["obstacles"][0]["spinners"][0]["parts"][0]["angle"] = 1e39; },
       "difficultyLevels[1].obstacles[0].spinners[0].parts[0].angle"},
      {"obstacles.json",
       [](json& d) { d["difficultyLevels"][1]["obstacles"][0]["spinners"][0]["rotation"]["speedChange"] = 1e39; },
       "difficultyLevels[1].obstacles[0].spinners[0].rotation.speedChange"},
      {"backdrops.json", [](json& d) { d["backdrops"]["bg_beach"]["pieces"][0]["position"][1] = 1e39; },
       "backdrops.bg_beach.pieces[0].position[1]"},
      {"backdrops.json", [](json& d) { d["backdrops"]["bg_city"]["pieces"][0]["colour"][0] = 1e39; },
       "backdrops.bg_city.pieces[0].colour"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

// Values a float holds but no level can be played with, found by the content mutation run: a knife whose
// box passes beside the fruits cuts nothing, and a camera move or a blend of years keeps the level from
// ever ending.
TEST_F(GameContentCheck, ValuesThatLeaveALevelUnendingAreRefused) {
  // A limit can depend on a second value. A trigger centre of 0.1 is refused here with the box
  // narrowed to 0.01, while 0.45 loads further down with the shipped width. The fruitDistance
  // cases edit scene.json but expect the error in fruits.json, on the peel's rings. A distance of
  // 1e-45 still rounds to the smallest positive float, not to zero.
  const Refusal cases[] = {
      {"scene.json", [](json& d) { d["knife"]["triggerCenter"][0] = 2147483647.0; }, "knife.triggerCenter"},
      {"scene.json", [](json& d) { d["knife"]["triggerCenter"][0] = -0.7; }, "knife.triggerCenter"},
      {"scene.json", [](json& d) { d["knife"]["downPosition"][0] = 1.8e19; }, "knife.downPosition"},
      {"scene.json", [](json& d) { d["knife"]["triggerSize"][0] = 0.01, d["knife"]["triggerCenter"][0] = 0.1; },
       "knife.triggerCenter"},
      {"scene.json", [](json& d) { d["knife"]["triggerSize"][0] = 1.8e19; }, "knife.triggerSize"},
      {"scene.json", [](json& d) { d["knife"]["triggerSize"][2] = 0.0; }, "knife.triggerSize"},
      {"scene.json", [](json& d) { d["camera"]["moveSeconds"] = 4294967296.0; }, "camera.moveSeconds"},
      {"scene.json", [](json& d) { d["camera"]["speed"] = 1e-30; }, "camera.speed"},
      {"scene.json", [](json& d) { d["camera"]["speed"] = 1e30; }, "camera.speed"},
      {"scene.json", [](json& d) { d["level"]["blendTime"] = 1e30; }, "level.blendTime"},
      {"scene.json", [](json& d) { d["knife"]["animationTime"] = 1e6; }, "knife.animationTime"},
      // The fruit waiting behind so close that the knife cuts its peel before its turn.
      {"scene.json", [](json& d) { d["level"]["fruitDistance"] = 1e-45; }, "kinds[0].peel.rings", "fruits.json"},
      {"scene.json", [](json& d) { d["level"]["fruitDistance"] = 0.25; }, "kinds[0].peel.rings", "fruits.json"},
      // A peel as thick as its fruit reaches past the physics' bounds and is never touched.
      {"fruits.json", [](json& d) { d["kinds"][1]["peel"]["thickness"] = 1.8e19; }, "kinds[1].peel.thickness"},
      {"fruits.json", [](json& d) { d["kinds"][0]["peel"]["thickness"] = 0.6; }, "kinds[0].peel.thickness"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
  // At the edges of what is allowed the content still loads.
  SetUp();
  // The fresh copy just made matters, because the last refused case left its faulty thickness on
  // disk. Some values sit close to refused ones: a fruitDistance of 0.3 loads where 0.25 does not.
  Edit("scene.json", [](json& d) {
    d["knife"]["triggerCenter"][0] = 0.45;
    d["knife"]["triggerSize"][1] = 10.0;
    d["camera"]["moveSeconds"] = 10.0;
    d["camera"]["speed"] = 0.1;
    d["level"]["blendTime"] = 60.0;
    d["knife"]["animationTime"] = 5.0;
    d["level"]["fruitDistance"] = 0.3;
  });
  // Just under the 0.6 refused for this same kind above.
  Edit("fruits.json", [](json& d) { d["kinds"][0]["peel"]["thickness"] = 0.59; });
  // One load judges all eight edits together, so they must be acceptable in combination, and
  // tightening any one of these limits past its value makes this fail.
  EXPECT_NO_THROW(GameContent::Load(dir));
}

TEST_F(GameContentCheck, AFileThatIsNotJsonIsNamed) {
  // Replaces the whole file. The brace is column 1 and the space column 2, so the unquoted key
  // starts at column 3, the position expected below.
  std::ofstream(dir / "levels.json") << "{ levels: oops";
  try {
    GameContent::Load(dir);
    FAIL() << "accepted";
  } catch (const eng::content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("line 1, column 3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Tarnwick::Scenes
