// Cost of saving progress: encoding the record (goal: under 20 us), a full SaveFile::Save against the bare
// POSIX write + fsync + rename of the same bytes (goal: at most 1.2x), and SaveFile::Load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"
#include "support/TempFolder.h"
#include "support/TypicalSaveRecord.h"

namespace {

using Tarnwick::Testing::TypicalSaveRecord;
using Tarnwick::Views::SaveData;

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

void BM_EncodeSaveData(benchmark::State& state) {
  const SaveData data = TypicalSaveRecord();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(data, kLibrary);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeSaveData);

void BM_DecodeSaveData(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(TypicalSaveRecord(), kLibrary);
  for (auto _ : state) {
    auto decoded = Tarnwick::Views::DecodeSaveData(bytes);
    benchmark::DoNotOptimize(decoded.data);
  }
}
BENCHMARK(BM_DecodeSaveData);

void BM_SaveFileSave(benchmark::State& state) {
  const testsupport::TempFolder folder("save-bench-save");
  Tarnwick::SaveFile file(folder.path(), kLibrary);
  const SaveData data = TypicalSaveRecord();
  if (!file.Save(data)) state.SkipWithError("save failed");
  for (auto _ : state) {
    if (!file.Save(data)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveFileSave)->UseRealTime()->MinTime(2.0);

// The floor under any durable replace: write the bytes to a temporary file, fsync it, rename it over the
// target. Arg(1) also fsyncs the folder, without which the rename itself may not survive a power cut.
void BM_PosixWriteFsyncRename(benchmark::State& state) {
  const testsupport::TempFolder folder("save-bench-posix");
  const std::vector<std::uint8_t> bytes = Tarnwick::Views::EncodeSaveData(TypicalSaveRecord(), kLibrary);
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
  const testsupport::TempFolder folder("save-bench-load");
  Tarnwick::SaveFile file(folder.path(), kLibrary);
  if (!file.Save(TypicalSaveRecord())) state.SkipWithError("save failed");
  for (auto _ : state) {
    Tarnwick::SaveLoadResult loaded = file.Load();
    if (loaded.source != Tarnwick::SaveSource::Main) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.data);
  }
}
BENCHMARK(BM_SaveFileLoad)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
