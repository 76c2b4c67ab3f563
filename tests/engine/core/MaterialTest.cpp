#include <gtest/gtest.h>

#include "engine/core/Material.h"

namespace {

TEST(Material, UnsetPropertiesReadAsTheFallbackAndSettingAgainReplaces) {
  eng::Material m("peel");
  EXPECT_FALSE(m.hasFloat("_Peel"));
  EXPECT_EQ(m.getFloat("_Peel", 0.5f), 0.5f);
  EXPECT_EQ(m.getColor("_Rim"), glm::vec4(1.0f));

  m.setFloat("_Peel", 0.25f);
  m.setFloat("_Glow", 2.0f);
  m.setFloat("_Peel", 0.75f);
  m.setColor("_Rim", {1, 0, 0, 1});
  m.setColor({0, 1, 0, 1});  // the main colour is not a named one
  EXPECT_EQ(m.getFloat("_Peel"), 0.75f);
  ASSERT_EQ(m.floats().size(), 2u);  // renderers upload each once, in the order first set
  EXPECT_EQ(m.floats()[0].first, "_Peel");
  EXPECT_EQ(m.getColor("_Rim"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(m.colors().size(), 1u);
}

}  // namespace
