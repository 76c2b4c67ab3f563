// The headless front end as a player or a test script starts it: the boot order, the first-run save,
// the second run loading it, the save dump, and bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/common/InputScript.h"
#include "app/common/PendingNotifications.h"
#include "support/RunGameBinary.h"
#include "support/TempFolder.h"

namespace {

using Result = Tarnwick::Testing::RunResult;

// Runs the built game with a command line and judges it by its exit code, its output and the files
// it leaves. Runs within one test share a data folder, so their order matters: the first finds it
// empty and later ones load what it saved. The reminder listing and the input script parser are
// also tested by direct calls, without starting the game.
Result RunGame(const std::string& arguments) { return Tarnwick::Testing::RunHeadlessBinary(arguments); }

class HeadlessRun : public ::testing::Test {
 protected:
  // For runs that play the game; --dump-save and --notifications spell out their own command line.
  std::string Args(const std::string& more) { return "--headless --data-dir " + dir.string() + " " + more; }
  // The game's data folder: the folder of the test's own, which the game is left to fill.
  testsupport::TempFolder folder{"run"};
  // Must stay below `folder`, since members are initialised in the order they are declared.
  const std::filesystem::path dir = folder.path();
};

// Position of `needle` in `haystack`, failing the test when it is absent.
std::size_t At(const std::string& haystack, const std::string& needle) {
  // Finds the first occurrence. A missing text yields npos, the largest value, so an order check
  // may still pass on it, but the failure is already recorded by then.
  const auto pos = haystack.find(needle);
  EXPECT_NE(pos, std::string::npos) << "missing from the log: " << needle;
  return pos;
}

TEST_F(HeadlessRun, BootsInOrderWritesAFirstRunSaveAndTheSecondRunLoadsIt) {
  // The game scene arrives after three seconds, frame 180 at 60 frames a second, so 200 frames
  // leave about 20 for the first save.
  const Result first = RunGame(Args("--frames 200"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string& log = first.output;
  // Start-up scene, then the game scene; the start-up command runs inside the root's wake, before the
  // game controller wakes and makes the first-run save.
  EXPECT_LT(At(log, "loading scene 'Startup'"), At(log, "loading scene 'Game'"));
  EXPECT_LT(At(log, "loading scene 'Game'"), At(log, "ads: house ads:"));
  EXPECT_LT(At(log, "ads: house ads:"), At(log, "starting a new record"));
  ASSERT_TRUE(std::filesystem::exists(dir / "mirelake.vesk"));

  const Result second = RunGame(Args("--frames 200"));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("starting a new record"), std::string::npos) << second.output;

  const Result dump = RunGame("--dump-save " + (dir / "mirelake.vesk").string());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  // A count of 2 after two runs shows that the second carried on from the first one's record.
  EXPECT_NE(dump.output.find("\"gameCount\": 2"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("\"firstOpen\": true"), std::string::npos) << dump.output;
}

TEST_F(HeadlessRun, QuittingInTheFirstHoursLeavesBothRemindersAndNotificationsListsThem) {
  const Result none = RunGame("--notifications --data-dir " + dir.string());
  ASSERT_EQ(none.exitCode, 0) << none.output;
  // The whole output is compared, so no log lines are mixed in; that is what lets the newline
  // count below stand for the number of reminders.
  EXPECT_EQ(none.output, "no reminders pending\n");
  const Result run = RunGame(Args("--frames 200"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Result listed = RunGame("--notifications --data-dir " + dir.string());
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  const std::string& out = listed.output;
  EXPECT_LT(At(out, "reminder 1 at "), At(out, "reminder 2 at "));
  EXPECT_NE(out.find(": Your fruit is waiting! / "), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

TEST(PendingNotifications, EachReminderIsOneLineAtItsLocalTime) {
  std::ostringstream out;
  // 2026-03-10 15:00 and 2026-03-11 12:00:30, local wall time counted as if it were UTC.
  app::describePendingNotifications(
      {{1, 1773154800.0, "Title one", "Message one"}, {2, 1773230430.5, "Title two", "Message two"}}, out);
  // Seconds are dropped, not rounded: 12:00:30.5 prints as 12:00.
  EXPECT_EQ(out.str(),
            "reminder 1 at 2026-03-10 15:00: Title one / Message one\n"
            "reminder 2 at 2026-03-11 12:00: Title two / Message two\n");
}

TEST_F(HeadlessRun, TheGameSceneArrivesThreeSecondsAfterStart) {
  // 170 frames are about 2.8 seconds, just short of the scene change, so there is no save yet
  // either.
  const Result early = RunGame(Args("--frames 170"));
  ASSERT_EQ(early.exitCode, 0) << early.output;
  EXPECT_EQ(early.output.find("loading scene 'Game'"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "mirelake.vesk"));
}

TEST_F(HeadlessRun, BadInputIsRefusedWithAReason) {
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "script.txt") << "10 down 5\n"; }
  // The script's "10 down 5" has one coordinate where a press needs two. Exit code 2 marks the
  // refused script, while the unreadable save below ends with 1.
  const Result badScript = RunGame(Args("--input " + (dir / "script.txt").string()));
  EXPECT_EQ(badScript.exitCode, 2);
  EXPECT_NE(badScript.output.find("line 1"), std::string::npos) << badScript.output;

  { std::ofstream(dir / "not-a-save") << "hello"; }
  const Result badSave = RunGame("--dump-save " + (dir / "not-a-save").string());
  EXPECT_EQ(badSave.exitCode, 1);
  EXPECT_NE(badSave.output.find("not a progress record"), std::string::npos) << badSave.output;

  const Result help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--headless", "--data-dir", "--content", "--seed", "--frames", "--seconds", "--input", "--dump-save"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST_F(HeadlessRun, WithoutADataDirTheGameKeepsItsFolderUnderTheDataHome) {
  // Args() is not used here because it would pass --data-dir. Thirty frames are half a second, so
  // the folder is made at the start, well before the game scene.
  const Result run = Tarnwick::Testing::RunHeadlessBinary("--headless --frames 30", "XDG_DATA_HOME=" + dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("data folder: " + (dir / "tarnwick").string()), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tarnwick"));
}

TEST(InputScript, ParsesEventsInFrameOrderAndNamesTheBadLine) {
  std::string error;
  // Frame 30 is written before frame 10 to show that events are sorted. The comment line, the
  // blank line and the trailing comment add no events, which leaves three.
  auto script = app::InputScript::parse("# tap and hold\n30 up\n10 down 270 480\n\n20 down 1 2 # again\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->events.size(), 3u);
  EXPECT_EQ(script->events[0].frame, 10u);
  EXPECT_TRUE(script->events[0].down);
  EXPECT_FLOAT_EQ(script->events[0].position.y, 480.0f);
  EXPECT_EQ(script->events[2].frame, 30u);
  EXPECT_FALSE(script->events[2].down);

  // In turn: a frame that is no number, frame 0, an unknown action, a press without its y, and a
  // word too many after a release.
  for (const char* bad : {"x down 1 2", "0 up", "5 jump", "5 down 1", "5 up extra"}) {
    EXPECT_FALSE(app::InputScript::parse(std::string("1 up\n") + bad + "\n", error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << bad << ": " << error;
  }
}

}  // namespace
