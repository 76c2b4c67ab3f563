// The fuzz target for the save file's reader: whatever bytes a save file holds, decoding them neither
// crashes, hangs nor allocates without bound, a refusal always says why, and a record that decodes writes
// and reads back as itself. Built as a libFuzzer target (preset fuzz) and with the standalone driver.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/serial/NrbfReader.h"
#include "game/persistence/SaveDataFormat.h"

namespace {

constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The save file refuses anything larger before it decodes a byte.
constexpr std::size_t kMaxSaveBytes = 1u << 20;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "save decode fuzz: %s\n", what);
  std::abort();
}

void checkSaveDecoder(std::span<const std::uint8_t> bytes) {
  const Tarnwick::Views::SaveDataDecodeResult decoded = Tarnwick::Views::DecodeSaveData(bytes);
  if (!decoded.data) {
    if (decoded.error.empty()) broken("a refused stream gave no reason");
    return;
  }
  const auto again = Tarnwick::Views::DecodeSaveData(Tarnwick::Views::EncodeSaveData(*decoded.data, kLibrary));
  if (!again.data) broken("a decoded record did not read back after writing");
  if (!(*again.data == *decoded.data)) broken("a decoded record read back different");
  if (again.trailingBytes != 0) broken("a written record has bytes after its end record");
  if (Tarnwick::Views::SaveDataToJson(*decoded.data).empty()) broken("a decoded record gave no JSON");
}

// The reader with what the save decoder never allows: object cycles. The value budget stays the save's, which
// keeps every allocation far under the 8 MB the harness is run with.
void checkReader(std::span<const std::uint8_t> bytes) {
  eng::nrbf::ReadLimits lenient;
  lenient.maxObjects = 4096;
  lenient.maxDepth = 8;
  lenient.maxValues = 1u << 16;
  lenient.allowCycles = true;
  lenient.allowTrailingBytes = true;
  const eng::nrbf::ReadResult read = eng::nrbf::readGraph(bytes, lenient);
  if (!read.graph && read.error.empty()) broken("the reader refused a stream without a reason");
  if (read.graph && read.trailingBytes > bytes.size()) broken("more trailing bytes than bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxSaveBytes) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  checkSaveDecoder(bytes);
  checkReader(bytes);
  return 0;
}
