#include "app/web/WebStorage.h"

#include <emscripten.h>

#include <system_error>

#include "engine/core/Log.h"

namespace app {

namespace {

// One write at a time: a change made while one is running is written by a second one after it.
// clang-format off
EM_JS(void, storageMount, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.tarnwickStorage = {ready : false, running : false, again : false, done : 0};
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn('storage: cannot mount ' + path + ': ' + e);
    Module.tarnwickStorage.ready = true;
    return;
  }
  FS.syncfs(
      true, function(error) {
        if (error) console.warn('storage: cannot read the saved files: ' + error);
        Module.tarnwickStorage.ready = true;
      });
});
// clang-format on

// clang-format off
EM_JS(void, storageSync, (), {
  const s = Module.tarnwickStorage;
  if (!s || !s.ready) return;
  if (s.running) {
    s.again = true;
    return;
  }
  s.running = true;
  const finish = function(error) {
    if (error) console.warn('storage: cannot write the saved files: ' + error);
    s.done++;
    if (s.again) {
      s.again = false;
      FS.syncfs(false, finish);
      return;
    }
    s.running = false;
  };
  FS.syncfs(false, finish);
});
// clang-format on

// clang-format off
EM_JS(int, storageReady, (), { return Module.tarnwickStorage && Module.tarnwickStorage.ready ? 1 : 0; });
// clang-format on
// clang-format off
EM_JS(int, storageDone, (), { return Module.tarnwickStorage ? Module.tarnwickStorage.done : 0; });
// clang-format on

// FNV-1a over what tells a changed file: its name, size and time of last change.
void mix(std::uint64_t& hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= 1099511628211ull;
  }
}

}  // namespace

WebStorage::WebStorage(std::filesystem::path folder) : folder_(std::move(folder)) { storageMount(folder_.c_str()); }

bool WebStorage::ready() const {
  if (!storageReady()) return false;
  return true;
}

std::uint64_t WebStorage::fingerprint() const {
  std::uint64_t hash = 14695981039346656037ull;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
    for (char c : entry.path().string()) mix(hash, static_cast<unsigned char>(c));
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) mix(hash, entry.file_size(ignored));
    mix(hash, static_cast<std::uint64_t>(entry.last_write_time(ignored).time_since_epoch().count()));
  }
  return hash;
}

void WebStorage::syncIfChanged() {
  const std::uint64_t now = fingerprint();
  if (now == written_) return;
  written_ = now;
  storageSync();
}

void WebStorage::syncNow() {
  written_ = fingerprint();
  storageSync();
}

int WebStorage::completedSyncs() const { return storageDone(); }

}  // namespace app
