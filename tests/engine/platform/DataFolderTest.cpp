#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  eng::EnvironmentLookup env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  }

  testsupport::TempFolder temp_{"datafolder"};
  const fs::path root_ = temp_.path();
};

TEST_F(DataFolderTest, PicksOverrideThenXdgThenHomeAndCreatesIt) {
  const std::string xdg = (root_ / "xdg").string();
  const std::string home = (root_ / "home").string();
  struct Case {
    const char* what;
    std::optional<fs::path> overrideDir;
    std::map<std::string, std::string> vars;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins", root_ / "custom" / "deep", {{"XDG_DATA_HOME", xdg}, {"HOME", home}}, root_ / "custom" / "deep"},
      {"empty override ignored", fs::path{}, {{"XDG_DATA_HOME", xdg}}, root_ / "xdg" / "orchard"},
      {"xdg", std::nullopt, {{"XDG_DATA_HOME", xdg}, {"HOME", home}}, root_ / "xdg" / "orchard"},
      {"home fallback", std::nullopt, {{"HOME", home}}, root_ / "home" / ".local" / "share" / "orchard"},
      {"empty xdg", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", home}}, root_ / "home" / ".local/share/orchard"},
      {"relative xdg",
       std::nullopt,
       {{"XDG_DATA_HOME", "rel"}, {"HOME", home}},
       root_ / "home" / ".local/share/orchard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = eng::resolveDataFolder(c.overrideDir, "orchard", env(c.vars));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(DataFolderTest, EachGameGetsTheFolderOfItsOwnName) {
  const auto vars = env({{"XDG_DATA_HOME", (root_ / "xdg").string()}});
  for (const char* name : {"tarnwick", "another-game"}) {
    SCOPED_TRACE(name);
    auto result = eng::resolveDataFolder(std::nullopt, name, vars);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, root_ / "xdg" / name);
  }
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "tarnwick"));
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "another-game"));
}

TEST_F(DataFolderTest, ExistingFolderIsFine) {
  fs::create_directories(root_ / "there");
  std::ofstream(root_ / "there" / "keep.txt") << "x";
  auto result = eng::resolveDataFolder(root_ / "there", "orchard", env({}));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(fs::exists(root_ / "there" / "keep.txt"));
}

TEST_F(DataFolderTest, ReportsWhyItCannotBeCreated) {
  std::ofstream(root_ / "file") << "x";
  for (const fs::path& bad : {root_ / "file", root_ / "file" / "below"}) {
    SCOPED_TRACE(bad.string());
    auto result = eng::resolveDataFolder(bad, "orchard", env({}));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(bad.string()), std::string::npos) << result.error;
  }
  auto nowhere = eng::resolveDataFolder(std::nullopt, "orchard", env({}));
  EXPECT_FALSE(nowhere.ok());
  EXPECT_NE(nowhere.error.find("HOME"), std::string::npos) << nowhere.error;
}

}  // namespace
