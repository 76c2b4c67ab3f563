#include "engine/serial/NrbfWriter.h"

namespace eng::nrbf {

void Writer::int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                              static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  bytes_.insert(bytes_.end(), le, le + 4);
}

void Writer::int64(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
  int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

void Writer::lengthPrefixedString(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  byte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::serializationHeader(ObjectId rootId, std::int32_t headerId) {
  record(RecordType::SerializedStreamHeader);
  int32(rootId);
  int32(headerId);
  int32(1);  // major version
  int32(0);  // minor version
}

void Writer::binaryLibrary(std::int32_t libraryId, std::string_view name) {
  record(RecordType::BinaryLibrary);
  int32(libraryId);
  lengthPrefixedString(name);
}

void Writer::classInfo(ObjectId id, std::string_view className, std::span<const MemberDecl> members) {
  int32(id);
  lengthPrefixedString(className);
  int32(static_cast<std::int32_t>(members.size()));
  for (const MemberDecl& member : members) lengthPrefixedString(member.name);
}

void Writer::memberTypeInfo(std::span<const MemberDecl> members) {
  for (const MemberDecl& member : members) byte(static_cast<std::uint8_t>(member.kind));
  for (const MemberDecl& member : members) {
    switch (member.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        byte(static_cast<std::uint8_t>(member.primitive));
        break;
      case BinaryType::SystemClass:
        lengthPrefixedString(member.className);
        break;
      case BinaryType::Class:
        lengthPrefixedString(member.className);
        int32(member.libraryId);
        break;
      default:
        break;
    }
  }
}

void Writer::classWithMembersAndTypes(ObjectId id, std::string_view className, std::span<const MemberDecl> members,
                                      std::int32_t libraryId) {
  record(RecordType::ClassWithMembersAndTypes);
  classInfo(id, className, members);
  memberTypeInfo(members);
  int32(libraryId);
}

void Writer::systemClassWithMembersAndTypes(ObjectId id, std::string_view className,
                                            std::span<const MemberDecl> members) {
  record(RecordType::SystemClassWithMembersAndTypes);
  classInfo(id, className, members);
  memberTypeInfo(members);
}

void Writer::classWithId(ObjectId id, ObjectId metadataId) {
  record(RecordType::ClassWithId);
  int32(id);
  int32(metadataId);
}

void Writer::binaryObjectString(ObjectId id, std::string_view value) {
  record(RecordType::BinaryObjectString);
  int32(id);
  lengthPrefixedString(value);
}

void Writer::arraySinglePrimitive(ObjectId id, std::span<const std::int32_t> values) {
  record(RecordType::ArraySinglePrimitive);
  int32(id);
  int32(static_cast<std::int32_t>(values.size()));
  byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
  for (std::int32_t value : values) int32(value);
}

void Writer::arraySinglePrimitive(ObjectId id, const std::vector<bool>& values) {
  record(RecordType::ArraySinglePrimitive);
  int32(id);
  int32(static_cast<std::int32_t>(values.size()));
  byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (bool value : values) boolean(value);
}

void Writer::memberReference(ObjectId id) {
  record(RecordType::MemberReference);
  int32(id);
}

void Writer::objectNull() { record(RecordType::ObjectNull); }

void Writer::memberPrimitiveTyped(std::int32_t value) {
  record(RecordType::MemberPrimitiveTyped);
  byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
  int32(value);
}

void Writer::messageEnd() { record(RecordType::MessageEnd); }

}  // namespace eng::nrbf
