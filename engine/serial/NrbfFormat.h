// Wire-level vocabulary of .NET's binary serialization stream (MS-NRBF): record
// kinds, member type kinds and primitive kinds, shared by the reader and the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::nrbf {

using ObjectId = std::int32_t;

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a class member or array element is typed in the stream.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not on the wire; marks "no primitive type" in our own structures
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// True for the primitive kinds that may carry a value (everything but None, Null, String and the gap at 4).
constexpr bool isValuePrimitive(std::uint8_t raw) { return raw >= 1 && raw <= 16 && raw != 4; }

// Fewest bytes one value of `type` occupies; lets the reader refuse array lengths the input cannot hold.
constexpr std::size_t minimumWireSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:     // one to three UTF-8 bytes
    case PrimitiveType::Decimal:  // a length-prefixed string, at least its length byte
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    default:
      return 8;
  }
}

std::string_view recordTypeName(std::uint8_t raw);
std::string_view primitiveTypeName(PrimitiveType type);

// Names and text from a stream are untrusted: this is what error messages show of them, cut short and
// with control bytes masked so a hostile file cannot flood or garble a log.
std::string excerpt(std::string_view text, std::size_t maxBytes = 64);

}  // namespace eng::nrbf
