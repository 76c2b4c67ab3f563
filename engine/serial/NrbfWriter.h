// Appends MS-NRBF records to a byte buffer. It knows the record layouts, not object graphs: the caller
// decides ids and record order, which is what makes byte-exact output (matching BinaryFormatter) possible.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfFormat.h"

namespace eng::nrbf {

// A member as declared in a class record: name plus remoting type information.
struct MemberDecl {
  std::string_view name;
  BinaryType kind = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string_view className = {};                // SystemClass and Class
  std::int32_t libraryId = 0;                     // Class
};

class Writer {
 public:
  explicit Writer(std::size_t reserveBytes = 0) { bytes_.reserve(reserveBytes); }

  void serializationHeader(ObjectId rootId, std::int32_t headerId = -1);
  void binaryLibrary(std::int32_t libraryId, std::string_view name);
  // Class records; the member values follow through the value calls below, in member order.
  void classWithMembersAndTypes(ObjectId id, std::string_view className, std::span<const MemberDecl> members,
                                std::int32_t libraryId);
  void systemClassWithMembersAndTypes(ObjectId id, std::string_view className, std::span<const MemberDecl> members);
  void classWithId(ObjectId id, ObjectId metadataId);
  void binaryObjectString(ObjectId id, std::string_view value);
  void arraySinglePrimitive(ObjectId id, std::span<const std::int32_t> values);
  void arraySinglePrimitive(ObjectId id, const std::vector<bool>& values);
  void memberReference(ObjectId id);
  void objectNull();
  void memberPrimitiveTyped(std::int32_t value);
  void messageEnd();

  // Untyped values, as class members of primitive type are written.
  void boolean(bool value) { byte(value ? 1 : 0); }
  void int32(std::int32_t value);
  void int64(std::int64_t value);
  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void lengthPrefixedString(std::string_view text);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
  void classInfo(ObjectId id, std::string_view className, std::span<const MemberDecl> members);
  void memberTypeInfo(std::span<const MemberDecl> members);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace eng::nrbf
