// Save files against the real BinaryFormatter, through the C# peer in SaveDataPeer.cs run under Mono.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"
#include "support/TempFolder.h"
#include "support/TypicalSaveRecord.h"

namespace Tarnwick::Views {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kLibrary = TARNWICK_SAVE_PEER_LIBRARY;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct PeerRun {
  int status = -1;
  std::string output;
};

PeerRun runPeer(const std::vector<std::string>& arguments) {
  std::string command = quoted(TARNWICK_MONO) + " " + quoted(TARNWICK_SAVE_PEER);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " 2>&1";
  PeerRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  run.status = ::pclose(pipe);
  return run;
}

template <typename T>
std::string listText(const std::optional<std::vector<T>>& list) {
  if (!list) return "null";
  std::string text;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i) text += ",";
    if constexpr (std::is_same_v<T, bool>) {
      text += (*list)[i] ? "true" : "false";
    } else {
      text += std::to_string((*list)[i]);
    }
  }
  return text;
}

// The peer's key=value form of a record, fields in file order.
std::string fieldLines(const SaveData& d) {
  std::ostringstream out;
  auto b = [](bool v) { return v ? "true" : "false"; };
  out << "level=" << d.level << "\nsoundOn=" << b(d.soundOn) << "\nvibOn=" << b(d.vibOn) << "\nscore=" << d.score
      << "\ngameCount=" << d.gameCount << "\nfirstInterShowed=" << b(d.firstInterShowed)
      << "\nfirstVidStarted=" << b(d.firstVidStarted) << "\nfirstVidFinished=" << b(d.firstVidFinished)
      << "\nlastPeelerIndex=" << d.lastPeelerIndex << "\nunlockedPeelers=" << listText(d.unlockedPeelers)
      << "\ncoins=" << d.coins << "\nmaxDays=" << d.maxDays << "\nreviveCount=" << d.reviveCount
      << "\ncurrentDays=" << d.currentDays << "\npeeledFruitCounts=" << listText(d.peeledFruitCounts)
      << "\nwatchedAdsCount=" << listText(d.watchedAdsCount) << "\nunlockedCafes=" << listText(d.unlockedCafes)
      << "\nclaimMultiplier=" << d.claimMultiplier << "\nfirstOpen=" << b(d.firstOpen)
      << "\nlastCafeIndex=" << d.lastCafeIndex << "\n";
  return out.str();
}

struct Case {
  const char* name;
  SaveData data;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  all.push_back({"new record, lists null", SaveData{}});

  all.push_back({"typical", Testing::TypicalSaveRecord()});

  SaveData empty;
  empty.unlockedPeelers = std::vector<bool>{};
  empty.peeledFruitCounts = std::vector<std::int32_t>{};
  empty.watchedAdsCount = std::vector<std::int32_t>{};
  empty.unlockedCafes = std::vector<std::int32_t>{};
  all.push_back({"all lists empty", empty});

  SaveData extremes;
  extremes.level = INT_MAX;
  extremes.soundOn = extremes.firstInterShowed = extremes.firstVidStarted = extremes.firstVidFinished = true;
  extremes.firstOpen = true;
  extremes.vibOn = false;
  extremes.score = INT_MIN;
  extremes.gameCount = -1;
  extremes.coins = -250;
  extremes.maxDays = 65536;
  extremes.claimMultiplier = 0;
  extremes.lastCafeIndex = -7;
  extremes.peeledFruitCounts = std::vector<std::int32_t>{INT_MIN, -1, 0, 1, INT_MAX};
  all.push_back({"extreme and negative values", extremes});

  SaveData large;
  large.unlockedPeelers = std::vector<bool>(200);
  for (std::size_t i = 0; i < 200; ++i) (*large.unlockedPeelers)[i] = i % 3 == 0;
  large.unlockedCafes = std::vector<std::int32_t>(500);
  for (int i = 0; i < 500; ++i) (*large.unlockedCafes)[static_cast<std::size_t>(i)] = i * i - 1000;
  all.push_back({"long lists", large});

  SaveData mixed;
  mixed.peeledFruitCounts = std::vector<std::int32_t>{};
  mixed.watchedAdsCount = std::vector<std::int32_t>{1};
  mixed.unlockedCafes = std::vector<std::int32_t>{};
  all.push_back({"null, empty and filled lists mixed", mixed});
  return all;
}

class SaveDataInterop : public ::testing::Test {
 protected:
  // Has BinaryFormatter write `data` and returns the file's bytes.
  Bytes writtenByDotNet(const SaveData& data, bool listsGrownByAdd = false) {
    const fs::path fields = folder_ / "fields.txt";
    const fs::path save = folder_ / "dotnet.vesk";
    std::ofstream(fields) << (listsGrownByAdd ? "build=add\n" : "") << fieldLines(data);
    const PeerRun run = runPeer({"write", save.string(), fields.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(save, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // Has BinaryFormatter read `path` and returns the fields it saw.
  std::string readByDotNet(const fs::path& path) {
    const PeerRun run = runPeer({"read", path.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
  }

  testsupport::TempFolder temp_{"interop"};
  const fs::path folder_ = temp_.path();
};

TEST_F(SaveDataInterop, BinaryFormatterFilesLoadWithEveryFieldEqual) {
  for (const Case& c : cases()) {
    for (bool grown : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grown ? ", lists grown by Add" : ""));
      const SaveDataDecodeResult decoded = DecodeSaveData(writtenByDotNet(c.data, grown));
      ASSERT_TRUE(decoded.data) << decoded.error;
      EXPECT_EQ(*decoded.data, c.data);
    }
  }
}

TEST_F(SaveDataInterop, OurFilesLoadInBinaryFormatterWithEveryFieldEqual) {
  SaveFile file(folder_, kLibrary);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(file.Save(c.data));
    EXPECT_EQ(readByDotNet(file.MainPath()), fieldLines(c.data));
  }
}

TEST_F(SaveDataInterop, OurBytesAreBinaryFormattersBytes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeSaveData(c.data, kLibrary), writtenByDotNet(c.data));
  }
}

}  // namespace
}  // namespace Tarnwick::Views
