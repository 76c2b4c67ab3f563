#include "engine/platform/CrashReport.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <initializer_list>
#endif

namespace eng {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// strsignal() may look up a translation and allocate, which a handler must not: the names of the signals
// traced, as strsignal() gives them in English.
const char* nameOf(int signal) {
  switch (signal) {
    case SIGABRT:
      return "Aborted";
    case SIGSEGV:
      return "Segmentation fault";
    case SIGBUS:
      return "Bus error";
    case SIGFPE:
      return "Floating point exception";
    case SIGILL:
      return "Illegal instruction";
    default:
      return "unknown signal";
  }
}

void say(const char* text) {
  // Nothing to do if standard error is gone; the process is dying either way.
  if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

// Only calls that are safe in a signal handler: write(2), strlen and glibc's backtrace, whose first use (which
// may load libgcc) happened when the handlers were installed.
void onFatalSignal(int signal) {
  say("fatal signal: ");
  say(nameOf(signal));
  say("; the stack of the thread that took it (addr2line -f -C -e <binary> <offset> names a frame):\n");
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
  // The handler was reset on entry: raising again ends the process as the signal would have.
  std::raise(signal);
}

void install(int signal) {
  struct sigaction action {};
  action.sa_handler = &onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void reportCrashes() {
  static const bool installed = [] {
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    install(SIGABRT);
    if (!kSanitized) {
      for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) install(signal);
    }
    return true;
  }();
  (void)installed;
}

#else

void reportCrashes() {}

#endif

}  // namespace eng
