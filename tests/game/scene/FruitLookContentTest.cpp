// A fruit kind's look in fruits.json is checked at start-up like the rest of the designer data: a
// mistake names the field, and a body that would leave the peel band floating or buried is refused.
#include <gtest/gtest.h>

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

TEST(FruitLookContent, MistakesNameTheField) {
  struct Case {
    std::function<void(json&)> change;
    const char* field;
  };
  const Case cases[] = {
      {[](json& k) {
         k["look"]["profile"] = json::array({1.0, 1.0});
       },
       "kinds[0].look.profile"},
      {[](json& k) { k["look"]["profile"][1] = -0.2; }, "kinds[0].look.profile[1]"},
      // The peel band would hang in the air over a body this thin in its middle.
      {[](json& k) {
         k["look"]["profile"] = json::array({0.5, 0.6, 0.6, 0.5});
       },
       "kinds[0].look.profile"},
      {[](json& k) { k["look"]["skin"][0]["pattern"] = "polka"; }, "kinds[0].look.skin[0].pattern"},
      {[](json& k) { k["look"]["skin"][0]["amount"] = 1.5; }, "kinds[0].look.skin[0].amount"},
      {[](json& k) { k["look"]["parts"][0]["kind"] = "crown"; }, "kinds[0].look.parts[0].kind"},
      {[](json& k) { k["look"]["parts"][0]["size"] = 3.0; }, "kinds[0].look.parts[0].size"},
      {[](json& k) { k["look"]["inside"] = "sphere"; }, "kinds[0].look.inside"},
      {[](json& k) {
         k["look"]["seeds"] = json::array({0, 0, 0});
       },
       "kinds[0].look.seeds"},
      {[](json& k) { k["look"]["shine"] = 1.0; }, "kinds[0].look.shine"},
      {[](json& k) { k["look"]["section"]["oval"] = 0.5; }, "kinds[0].look.section.oval"},
      {[](json& k) { k["look"]["section"]["lobeDepth"] = 0.05; }, "kinds[0].look.section.lobes"},
      {[](json& k) { k["look"]["section"]["spin"] = 1.0; }, "kinds[0].look.section.spin"},
      // Shapes the knife cannot fully peel: the pieces on the flat of the oval, in the bottoms between
      // the lobes and down in the seam lie under the knife's box as the fruit turns.
      {[](json& k) { k["look"]["section"]["oval"] = 0.25; }, "kinds[0].look.section.oval"},
      {[](json& k) {
         k["look"]["section"]["lobes"] = 4;
         k["look"]["section"]["lobeDepth"] = 0.18;
       },
       "kinds[0].look.section.lobeDepth"},
      {[](json& k) { k["look"]["crease"] = 0.25; }, "kinds[0].look.crease"},
      // Taller than wide: the pieces on top stand above the knife's box.
      {[](json& k) { k["look"]["section"]["oval"] = -0.25; }, "kinds[0].look.section.oval"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder temp{"fruit-look"};
    const fs::path dir = temp.path() / "content";
    fs::copy(TARNWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
    json doc = json::parse(std::ifstream(dir / "fruits.json"));
    c.change(doc["kinds"][0]);
    std::ofstream(dir / "fruits.json") << doc.dump(1);
    try {
      GameContent::Load(dir);
      ADD_FAILURE() << c.field << ": accepted";
    } catch (const eng::content::ContentError& e) {
      EXPECT_NE(e.file().find("fruits.json"), std::string::npos) << e.what();
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

// The shipped kinds keep exactly the peel the game counts, and every one has a look of its own.
TEST(FruitLookContent, ShippedKindsEachLookTheirOwn) {
  const GameContent content = GameContent::Load(TARNWICK_CONTENT_DIR);
  const auto& kinds = content.gameplay.fruits;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].rings * kinds[i].piecesPerRing, 60) << kinds[i].name;
    EXPECT_FALSE(kinds[i].look.skin.empty() && kinds[i].look.parts.empty()) << kinds[i].name << " is plain";
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(kinds[i].look.profile == kinds[j].look.profile && kinds[i].look.inside == kinds[j].look.inside &&
                   kinds[i].look.skin.size() == kinds[j].look.skin.size())
          << kinds[i].name << " and " << kinds[j].name << " are shaped alike";
  }
}

}  // namespace
}  // namespace Tarnwick::Scenes
