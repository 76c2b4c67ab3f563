// Cost of saving progress: encoding the record (goal: under 20 us), a full SaveFile::Save against the bare
// POSIX write + fsync + rename of the same bytes (goal: at most 1.2x), and SaveFile::Load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using Tarnwick::Views::SaveData;

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

SaveData typicalRecord() {  // 12 peelers, 8 fruit kinds, 6 cafés
  SaveData data;
  data.level = 37;
  data.soundOn = true;
  data.score = 48210;
  data.gameCount = 112;
  data.lastPeelerIndex = 5;
  data.unlockedPeelers =
      std::vector<bool>{true, true, false, true, false, false, true, false, false, false, true, false};
  data.coins = 7345;
  data.maxDays = 14;
  data.currentDays = 6;
  data.peeledFruitCounts = std::vector<std::int32_t>{120, 88, 43, 17, 9, 4, 0, 1};
  data.watchedAdsCount = std::vector<std::int32_t>{2, 0, 5, 1, 0, 0};
  data.unlockedCafes = std::vector<std::int32_t>{1, 1, 1, 0, 0, 0};
  data.claimMultiplier = 3;
  return data;
}

// A data folder of real files, beside the system's temporary files, removed at the end of the benchmark.
class BenchFolder {
 public:
  explicit BenchFolder(const char* name)
      : path_(fs::temp_directory_path() /
              (std::string("tarnwick-save-bench-") + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_EncodeSaveData(benchmark::State& state) {
  const SaveData data = typicalRecord();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(data, kLibrary);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeSaveData);

void BM_DecodeSaveData(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(typicalRecord(), kLibrary);
  for (auto _ : state) {
    auto decoded = Tarnwick::Views::DecodeSaveData(bytes);
    benchmark::DoNotOptimize(decoded.data);
  }
}
BENCHMARK(BM_DecodeSaveData);

void BM_SaveFileSave(benchmark::State& state) {
  BenchFolder folder("save");
  Tarnwick::SaveFile file(folder.path(), kLibrary);
  const SaveData data = typicalRecord();
  if (!file.Save(data)) state.SkipWithError("save failed");
  for (auto _ : state) {
    if (!file.Save(data)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveFileSave)->UseRealTime()->MinTime(2.0);

// The floor under any durable replace: write the bytes to a temporary file, fsync it, rename it over the
// target. Arg(1) also fsyncs the folder, without which the rename itself may not survive a power cut.
void BM_PosixWriteFsyncRename(benchmark::State& state) {
  BenchFolder folder("posix");
  const std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(typicalRecord(), kLibrary);
  const std::string target = (folder.path() / "mirelake.vesk").string();
  const std::string temp = target + ".tmp";
  const bool syncFolder = state.range(0) != 0;
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) state.SkipWithError("rename failed");
    if (syncFolder) {
      const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
      ::fsync(dir);
      ::close(dir);
    }
  }
}
BENCHMARK(BM_PosixWriteFsyncRename)->Arg(0)->Arg(1)->ArgName("syncFolder")->UseRealTime()->MinTime(2.0);

void BM_SaveFileLoad(benchmark::State& state) {
  BenchFolder folder("load");
  Tarnwick::SaveFile file(folder.path(), kLibrary);
  if (!file.Save(typicalRecord())) state.SkipWithError("save failed");
  for (auto _ : state) {
    Tarnwick::SaveLoadResult loaded = file.Load();
    if (loaded.source != Tarnwick::SaveSource::Main) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.data);
  }
}
BENCHMARK(BM_SaveFileLoad)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
