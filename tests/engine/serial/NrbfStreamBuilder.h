// Hand-assembles MS-NRBF bytes for tests, including forms our Writer never produces: padded length
// prefixes, records in unusual places, broken ids.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace eng::nrbf::testing {

class StreamBuilder {
 public:
  StreamBuilder& u8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  StreamBuilder& raw(std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return *this;
  }
  StreamBuilder& i32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    return *this;
  }
  StreamBuilder& i64(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    return *this;
  }
  // Length-prefixed string; prefixBytes > minimal pads the 7-bit length with continuation bytes.
  StreamBuilder& lps(std::string_view text, int prefixBytes = 0) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    int written = 0;
    while (length >= 0x80 || written + 1 < prefixBytes) {
      bytes.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
      length >>= 7;
      ++written;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  StreamBuilder& header(std::int32_t rootId = 1, std::int32_t headerId = -1, std::int32_t major = 1,
                        std::int32_t minor = 0) {
    return u8(0).i32(rootId).i32(headerId).i32(major).i32(minor);
  }
  StreamBuilder& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).lps(name); }
  // SystemClassWithMembersAndTypes with Int32 members, values not included.
  StreamBuilder& intClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    u8(4).i32(id).lps(name).i32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) lps(member);
    for (std::size_t i = 0; i < members.size(); ++i) u8(0);
    for (std::size_t i = 0; i < members.size(); ++i) u8(8);
    return *this;
  }
  StreamBuilder& end() { return u8(11); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace eng::nrbf::testing
