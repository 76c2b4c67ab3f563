// The checked reader of designer data: numbers that do not survive narrowing to what the game holds
// are refused with their field named, and a file that is not JSON says where it goes wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/content/ContentFile.h"

namespace {

namespace fs = std::filesystem;
using eng::content::ContentError;
using eng::content::Document;
using nlohmann::json;

class ContentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-contentfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes `text` to a file of the folder and loads it; the error's problem when it is refused.
  std::string LoadError(const std::string& text) {
    const fs::path file = dir / "data.json";
    { std::ofstream(file, std::ios::binary) << text; }
    try {
      Document::load(file);
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      return e.problem();
    }
    ADD_FAILURE() << "accepted: " << text.substr(0, 100);
    return {};
  }
  fs::path dir;
};

TEST_F(ContentFile, NumbersBeyondWhatAFloatHoldsAreRefused) {
  for (const char* text : {"1e39", "-1e39", "3.5e38", "1.7976931348623157e308"}) {
    SCOPED_TRACE(text);
    const Document doc("data.json", json::parse(std::string(R"({"blend": {"time": )") + text + "}}"));
    try {
      doc.number(doc.root()["blend"], "blend", "time");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), "blend.time");
      EXPECT_NE(e.problem().find("too large"), std::string::npos) << e.what();
    }
    try {
      doc.finite(doc.root()["blend"]["time"], "blend.time[2]");
      ADD_FAILURE() << "accepted as an element";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), "blend.time[2]");
    }
  }
  // The largest and smallest a float holds still load; a number too small to hold is zero.
  for (const char* text : {"3.4e38", "-3.4e38", "1e-50", "0.25"}) {
    SCOPED_TRACE(text);
    const Document doc("data.json", json::parse(std::string(R"({"time": )") + text + "}"));
    EXPECT_EQ(doc.number(doc.root(), "", "time"), static_cast<float>(std::stod(text)));
  }
  const Document notNumber("data.json", json::parse(R"({"v": "1"})"));
  EXPECT_THROW(notNumber.finite(notNumber.root()["v"], "v"), ContentError);
}

TEST_F(ContentFile, WholeNumbersBeyondRangeAreNotWrapped) {
  struct Case {
    const char* text;
    int minimum, maximum;
  };
  // 18446744073709551615 read as a signed number is -1, inside the first range.
  const Case cases[] = {
      {"18446744073709551615", -10, 10},
      {"9223372036854775808", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
      {"4294967295", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Document doc("data.json", json::parse(std::string(R"({"count": )") + c.text + "}"));
    try {
      const int read = doc.integer(doc.root(), "", "count", c.minimum, c.maximum);
      ADD_FAILURE() << "read as " << read;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), "count");
      EXPECT_NE(e.problem().find(c.text), std::string::npos) << e.what();
    }
  }
  const Document fits("data.json", json::parse(R"({"count": 2147483647})"));
  EXPECT_EQ(fits.integer(fits.root(), "", "count"), 2147483647);
}

TEST_F(ContentFile, ASyntaxErrorSaysLineAndColumn) {
  struct Case {
    std::string text;
    const char* where;
  };
  const Case cases[] = {
      {"{ levels: oops", "line 1, column 3"},        {"{\n  \"a\": 1,\n  \"b\": [1, 2,, 3]\n}\n", "line 3, column 14"},
      {"{\n  \"a\": 1\n", "line 3, column 1"},       {"", "line 1, column 1"},
      {"{\"a\": [1,\n 1e400]}", "line 2, column 2"}, {"{\"a\": \"one\n two\"}", "line 1, column 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string problem = LoadError(c.text);
    EXPECT_NE(problem.find("not valid JSON"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.where), std::string::npos) << problem;
  }
  // What the parser read last is not quoted whole.
  const std::string problem = LoadError("{\"a\": " + std::string(1u << 20, '7') + "e999}");
  EXPECT_NE(problem.find("line 1, column 7"), std::string::npos) << problem.substr(0, 300);
  EXPECT_LT(problem.size(), 300u) << problem.substr(0, 300);
}

}  // namespace
