// A crash leaves a line naming the signal and the stack of the thread that took it, and the process still
// dies of that signal (its exit status is what a shell, a test runner or a crash collector expects).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "engine/platform/CrashReport.h"

namespace {

[[noreturn]] void crashWith(int signal) {
  eng::reportCrashes();
  eng::reportCrashes();  // a second call must not stack a second handler on the first
  std::raise(signal);
  std::_Exit(0);  // not reached: the signal ends the process
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

TEST(CrashReportDeathTest, AnAbortIsTracedAndStillAnAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(crashWith(SIGABRT), ::testing::KilledBySignal(SIGABRT),
              "fatal signal: Aborted; the stack of the thread that took it[^\n]*\n[^\n]*\\(");
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(CrashReportDeathTest, ABadAccessIsTracedAndStillABadAccess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(crashWith(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "fatal signal: Segmentation fault; the stack");
}
#endif

#endif

}  // namespace
