// The game binary's answers to its command line: refusals that say what would hold and exit 2
// before anything starts, a --help that lists the languages and the exit codes, window options that
// are not dropped without a word, and the bot's own data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RunGameBinary.h"

namespace {

namespace fs = std::filesystem;
using Tarnwick::Testing::RunGameBinary;
using Tarnwick::Testing::RunHeadlessBinary;
using Tarnwick::Testing::RunResult;

// Gives each test a fresh folder of its own, removed afterwards, so that runs of the binary share
// no saves between tests.
class CommandLineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-cli-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in the buffer, so pattern holds the real path
    // only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// is_directory goes first because is_empty throws on a missing path. A folder that is gone gives
// false, so a run that deleted its whole TMPDIR would not pass as tidy.
bool IsEmptyFolder(const fs::path& folder) { return fs::is_directory(folder) && fs::is_empty(folder); }

TEST_F(CommandLineRun, ARefusedCommandLineExitsTwoBeforeAnythingStarts) {
  // Only named here, not created: if it exists at the end, the binary made it.
  const fs::path data = dir / "data";
  struct Case {
    const char* arguments;
    const char* says;
  };
  // Each row pairs bad arguments with words the refusal must contain. nan compares false with both
  // bounds, so a test for "too small or too large" alone would let it through. "--levels 3" is a
  // good number, refused for want of --autoplay, which the message must name.
  const Case cases[] = {
      {"--frames 0", "whole number from 1 to"},     {"--frames abc", "whole number from 1 to"},
      {"--seconds nan", "more than 0 and at most"}, {"--seconds 1e300", "more than 0 and at most"},
      {"--levels -3", "whole number from 1 to"},    {"--levels 3", "--autoplay"},
      {"--no-such-option", "no-such-option"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunHeadlessBinary(std::string("--headless --data-dir ") + data.string() + " " + c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    // Holds the refusal to a short message rather than pages of output.
    EXPECT_LT(run.output.size(), 400u) << c.arguments << "\n" << run.output;
    EXPECT_EQ(run.output.find("loading scene"), std::string::npos) << c.arguments << "\n" << run.output;
  }
  EXPECT_FALSE(fs::exists(data)) << "a refused command line touched the data folder";
}

TEST_F(CommandLineRun, HelpListsTheLanguagesThatShipAndTheExitCodes) {
  const RunResult help = RunGameBinary("--help");
  ASSERT_EQ(help.exitCode, 0) << help.output;
  // Only the window front end takes --lang; there every language of the shipped phrases is named.
  if (help.output.find("--lang") != std::string::npos) {
    std::vector<std::string> languages;
    for (const auto& entry : fs::directory_iterator(fs::path(TARNWICK_CONTENT_DIR) / "phrases"))
      if (entry.path().extension() == ".json") languages.push_back(entry.path().stem().string());
    // Directory order is unspecified, so the names are sorted; the help must give them in this
    // order. Files de.json and en.json would make the text "de, en".
    std::sort(languages.begin(), languages.end());
    // With a single language the text sought would be one short name, which could turn up in the
    // help by chance.
    ASSERT_GE(languages.size(), 2u);
    std::string list;
    for (const auto& language : languages) list += (list.empty() ? "" : ", ") + language;
    EXPECT_NE(help.output.find(list), std::string::npos) << list << "\n" << help.output;
  }
  const auto codes = help.output.find("Exit codes");
  ASSERT_NE(codes, std::string::npos) << help.output;
  // The search starts at the heading, so a matching digit earlier in the help does not count.
  for (const char* code : {"  0 ", "  1 ", "  2 ", "  3 "})
    EXPECT_NE(help.output.find(code, codes), std::string::npos) << code << "\n" << help.output;
  if (help.output.find("--screenshot") != std::string::npos) {
    EXPECT_NE(help.output.find("  4  with --screenshot", codes), std::string::npos) << help.output;
  }
}

TEST_F(CommandLineRun, WindowOptionsWithHeadlessAreNotDroppedSilently) {
  // The help text tells which front end was built: without --width there are no window options to
  // test.
  if (RunGameBinary("--help").output.find("--width") == std::string::npos)
    GTEST_SKIP() << "this build has no window front end";
  const RunResult run = RunGameBinary("--headless --frames 1 --data-dir " + (dir / "data").string() +
                                      " --width 300 --fullscreen --msaa 4 --lang de --safe-area 1,2,3,4");
  // The options are reported but do not stop the run, so it still ends with 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* option : {"--width", "--fullscreen", "--msaa", "--lang", "--safe-area"})
    EXPECT_NE(run.output.find(std::string(option) + " has no effect with --headless"), std::string::npos)
        << option << "\n"
        << run.output;
  // The same run without window options must give no such notice; otherwise the loop above would
  // pass on a binary that prints it every time.
  const RunResult plain = RunGameBinary("--headless --frames 1 --data-dir " + (dir / "data").string());
  EXPECT_EQ(plain.output.find("has no effect"), std::string::npos) << plain.output;
}

TEST_F(CommandLineRun, TheBotPlaysInAFolderUnderTmpdirRemovedAtTheEnd) {
  const fs::path tmp = dir / "tmp";
  // Must exist before the run: the last part of this test shows that a missing TMPDIR is refused.
  fs::create_directories(tmp);
  const RunResult run = RunHeadlessBinary("--headless --autoplay --levels 1", "TMPDIR=" + tmp.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 1 "), std::string::npos) << run.output;
  // Shows that the bot's folder really was under tmp, so the empty tmp checked next means it was
  // removed, not that it was made elsewhere.
  EXPECT_NE(run.output.find("data folder: " + tmp.string() + "/tarnwick-autoplay-"), std::string::npos) << run.output;
  EXPECT_TRUE(IsEmptyFolder(tmp)) << "the bot's folder was left behind in " << tmp;

  // A folder the bot was given is the caller's: it stays, with the bot's save in it.
  const fs::path given = dir / "given";
  const RunResult kept =
      RunHeadlessBinary("--headless --autoplay --levels 1 --data-dir " + given.string(), "TMPDIR=" + tmp.string());
  ASSERT_EQ(kept.exitCode, 0) << kept.output;
  EXPECT_TRUE(fs::exists(given / "mirelake.vesk"));
  // With a folder given, nothing may be left in TMPDIR either.
  EXPECT_TRUE(IsEmptyFolder(tmp));

  // Where no folder can be made the bot does not fall back on the player's own.
  const RunResult refused = RunHeadlessBinary(
      "--headless --autoplay --levels 1", "TMPDIR=" + (dir / "missing").string() + " XDG_DATA_HOME=" + dir.string());
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_NE(refused.output.find((dir / "missing").string()), std::string::npos) << refused.output;
  // XDG_DATA_HOME points at dir, so a fallback on the player's folder would show up as
  // dir/tarnwick.
  EXPECT_FALSE(fs::exists(dir / "tarnwick")) << "the bot played on the player's data folder";
}

TEST_F(CommandLineRun, TheWindowBinaryWithHeadlessPlaysAsTheHeadlessOne) {
  const std::string args = "--headless --autoplay --levels 2 --seed 7 --data-dir ";
  // The same seed goes to both binaries, but each has its own data folder, so neither starts from
  // the other's save.
  const RunResult window = RunGameBinary(args + (dir / "window").string(), "SDL_AUDIODRIVER=dummy");
  const RunResult headless = RunHeadlessBinary(args + (dir / "headless").string());
  ASSERT_EQ(window.exitCode, 0) << window.output;
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  // The bot's lines, with the folder each was given taken out of the log.
  auto levels = [](const std::string& output) {
    std::string lines;
    std::size_t at = 0;
    while ((at = output.find("level ", at)) != std::string::npos) {
      const auto end = output.find('\n', at);
      // Keeps only matches at the start of a line, so "loading level 2" inside another message is
      // passed over. Testing at == 0 first avoids reading before the string.
      if (at == 0 || output[at - 1] == '\n') lines += output.substr(at, end - at) + "\n";
      // Goes on from the line's end. If the last line has no newline, end is npos: substr takes
      // the rest and the next find ends the loop.
      at = end;
    }
    return lines;
  };
  // Two outputs without level lines would compare equal, so one must be shown to have some.
  EXPECT_FALSE(levels(headless.output).empty()) << headless.output;
  EXPECT_EQ(levels(window.output), levels(headless.output));
  std::ifstream a(dir / "window" / "mirelake.vesk", std::ios::binary),
      b(dir / "headless" / "mirelake.vesk", std::ios::binary);
  const std::string saveA((std::istreambuf_iterator<char>(a)), {}), saveB((std::istreambuf_iterator<char>(b)), {});
  // A file that cannot be opened reads as empty, so this keeps two missing saves from passing as
  // equal.
  EXPECT_FALSE(saveA.empty());
  EXPECT_EQ(saveA, saveB) << "the two front ends left different saves";
}

}  // namespace
