#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "tests/fuzz/FuzzDriverSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_DRIVER_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_DRIVER_HAS_ASAN 1
#endif
#endif

// The sanitizers' own hooks: settings the driver always wants (an allocation over 8 MB is a fault, and
// undefined behaviour stops the run), and a call before a sanitizer ends the process.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=8:allocator_may_return_null=0:detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:abort_on_error=1:print_stacktrace=1"; }
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace fuzz {
namespace {

const Bytes* current = nullptr;
std::atomic<unsigned long long> runCount{0};
char artifactPrefix[4096] = "./";

// Only async-signal-safe calls: this runs from signal handlers and sanitizer deaths.
void writeArtifact(const char* kind) {
  const Bytes* input = current;
  if (!input) return;
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t byte : *input) hash = (hash ^ byte) * 1099511628211ull;
  char path[4200];
  std::snprintf(path, sizeof path, "%s%s-%016llx", artifactPrefix, kind, static_cast<unsigned long long>(hash));
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (!input->empty() && ::write(fd, input->data(), input->size()) < 0) (void)0;
    ::close(fd);
  }
  char line[4300];
  const int length = std::snprintf(line, sizeof line, "fuzz driver: %s; input written to %s\n", kind, path);
  if (length > 0 && ::write(2, line, static_cast<std::size_t>(length)) < 0) (void)0;
}

void onSignal(int signal) {
  writeArtifact("crash");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void onSanitizerDeath() { writeArtifact("crash"); }

void watchForHangs(int timeoutSeconds) {
  unsigned long long seen = runCount.load();
  int still = 0;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const unsigned long long now = runCount.load();
    still = now == seen ? still + 1 : 0;
    seen = now;
    if (still >= timeoutSeconds) {
      writeArtifact("timeout");
      std::_Exit(71);
    }
  }
}

}  // namespace

void InstallCrashHandlers(const std::string& prefix, int timeoutSeconds) {
  std::snprintf(artifactPrefix, sizeof artifactPrefix, "%s", prefix.c_str());
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onSignal);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
  if (timeoutSeconds > 0) std::thread(watchForHangs, timeoutSeconds).detach();
}

void Watch(const Bytes& input) {
  current = &input;
  runCount.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace fuzz

// Without AddressSanitizer (whose max_allocation_size_mb does it there) the cap is kept by operator new.
#ifndef FUZZ_DRIVER_HAS_ASAN
namespace fuzz {
namespace {

constexpr std::size_t kAllocationLimit = 8u << 20;

[[noreturn]] void TooLarge(std::size_t size) {
  char line[128];
  const int length = std::snprintf(line, sizeof line, "fuzz driver: an allocation of %zu bytes, over 8 MB\n", size);
  if (length > 0 && ::write(2, line, static_cast<std::size_t>(length)) < 0) (void)0;
  writeArtifact("oom");
  std::_Exit(72);
}

}  // namespace
}  // namespace fuzz

void* operator new(std::size_t size) {
  if (size > fuzz::kAllocationLimit) fuzz::TooLarge(size);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#endif
