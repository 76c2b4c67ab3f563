#include "engine/serial/NrbfFormat.h"

namespace eng::nrbf {

std::string_view recordTypeName(std::uint8_t raw) {
  switch (static_cast<RecordType>(raw)) {
    case RecordType::SerializedStreamHeader:
      return "SerializationHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  return "unknown";
}

std::string_view primitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::None:
      return "none";
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

std::string excerpt(std::string_view text, std::size_t maxBytes) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    shown += byte < 0x20 || byte == 0x7F ? '?' : text[i];
  }
  if (text.size() > maxBytes) shown += "...";
  return shown;
}

}  // namespace eng::nrbf
