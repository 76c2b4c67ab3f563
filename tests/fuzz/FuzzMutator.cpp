#include <algorithm>
#include <cstring>

#include "tests/fuzz/FuzzDriverSupport.h"

namespace fuzz {

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::uint32_t Mutator::Interesting32() {
  static const std::uint32_t values[] = {0,          1,          2,          0x7F,       0x80,       0xFF,
                                         0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFE,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 0x00100000, 1u << 20};
  if (random_() % 4 == 0) return static_cast<std::uint32_t>(random_());
  return values[Below(std::size(values))];
}

void Mutator::Edit(Bytes& bytes, const std::vector<Bytes>& seeds) {
  const std::size_t size = bytes.size();
  switch (random_() % 10) {
    case 0:
      if (size) bytes[Below(size)] ^= static_cast<std::uint8_t>(1u << Below(8));
      break;
    case 1:
      if (size) bytes[Below(size)] = static_cast<std::uint8_t>(random_());
      break;
    case 2:  // a record type, a small length, or a boundary byte
      if (size) bytes[Below(size)] = static_cast<std::uint8_t>(random_() % 2 ? Below(23) : Interesting32());
      break;
    case 3:
      if (size >= 4) {
        const std::uint32_t value = Interesting32();
        std::memcpy(bytes.data() + Below(size - 3), &value, 4);  // little-endian, as the format
      }
      break;
    case 4:
      if (size) bytes.erase(bytes.begin() + static_cast<long>(Below(size)), bytes.begin() + static_cast<long>(size));
      break;
    case 5:
      if (size) {
        const std::size_t at = Below(size), count = 1 + Below(std::min<std::size_t>(size - at, 64));
        bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
      }
      break;
    case 6: {
      const std::size_t at = Below(size + 1), count = 1 + Below(16);
      Bytes fresh(count);
      for (auto& byte : fresh) byte = static_cast<std::uint8_t>(random_());
      bytes.insert(bytes.begin() + static_cast<long>(at), fresh.begin(), fresh.end());
      break;
    }
    case 7:
      if (size) {
        const std::size_t from = Below(size), count = 1 + Below(std::min<std::size_t>(size - from, 256));
        const Bytes piece(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count));
        bytes.insert(bytes.begin() + static_cast<long>(Below(size + 1)), piece.begin(), piece.end());
      }
      break;
    default: {  // splice: a range of another seed over or into this one
      const Bytes& other = seeds[Below(seeds.size())];
      if (other.empty()) break;
      const std::size_t from = Below(other.size()), count = 1 + Below(other.size() - from);
      const std::size_t at = Below(size + 1);
      if (random_() % 2) bytes.resize(at);
      bytes.insert(bytes.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                   other.begin() + static_cast<long>(from + count));
      break;
    }
  }
}

Bytes Mutator::Mutate(const std::vector<Bytes>& seeds, std::size_t maxEdits) {
  Bytes bytes = seeds[Below(seeds.size())];
  const std::size_t edits = 1 + Below(maxEdits);
  for (std::size_t i = 0; i < edits; ++i) Edit(bytes, seeds);
  if (bytes.size() > maxLen_) bytes.resize(maxLen_);
  return bytes;
}

}  // namespace fuzz
