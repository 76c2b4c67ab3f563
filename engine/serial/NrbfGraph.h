// The object graph the MS-NRBF reader produces: classes with named members, primitive values, arrays and
// strings, every object stored once under its stream id and linked by id, so shared objects stay shared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serial/NrbfFormat.h"

namespace eng::nrbf {

// One scalar per primitive kind. TimeSpan is kept as Int64 ticks, DateTime as its raw 64-bit field
// (ticks plus kind bits), Char as the code point and Decimal as the invariant text the stream carries.
using PrimitiveScalar = std::variant<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                                     std::uint32_t, std::int64_t, std::uint64_t, float, double, char32_t, std::string>;

struct Primitive {
  PrimitiveType type = PrimitiveType::None;
  PrimitiveScalar value;

  std::optional<bool> asBoolean() const;
  std::optional<std::int32_t> asInt32() const;
};

struct Null {};
// Points at another object of the graph; the reader guarantees the id exists.
struct Reference {
  ObjectId id = 0;
};
using Value = std::variant<Null, Primitive, Reference>;

struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::int32_t libraryId = 0;                     // Class
};

// Shared by every object a ClassWithId record stamps out of the same metadata.
struct ClassLayout {
  std::string name;
  std::optional<std::int32_t> libraryId;  // absent for system (mscorlib) classes
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when the record carried no type information
  bool hasMemberTypes = false;

  std::optional<std::size_t> indexOf(std::string_view memberName) const;
};

struct ClassObject {
  std::shared_ptr<const ClassLayout> layout;
  std::vector<Value> values;  // parallel to layout->memberNames

  const std::string& name() const { return layout->name; }
  const Value* member(std::string_view memberName) const;
  // Declared type of a member, when the record carried types.
  const MemberType* memberType(std::string_view memberName) const;
};

struct ArrayShape {
  BinaryArrayType kind = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;      // one per dimension
  std::vector<std::int32_t> lowerBounds;  // only for the *Offset kinds
};

// Element storage of a primitive array, with the same per-kind mapping as PrimitiveScalar.
using PrimitiveVector =
    std::variant<std::vector<bool>, std::vector<std::uint8_t>, std::vector<std::int8_t>, std::vector<std::int16_t>,
                 std::vector<std::uint16_t>, std::vector<std::int32_t>, std::vector<std::uint32_t>,
                 std::vector<std::int64_t>, std::vector<std::uint64_t>, std::vector<float>, std::vector<double>,
                 std::vector<char32_t>, std::vector<std::string>>;

struct PrimitiveArray {
  PrimitiveType elementType = PrimitiveType::None;
  ArrayShape shape;
  PrimitiveVector values;

  std::size_t size() const;
  template <typename T>
  const std::vector<T>* as() const {
    return std::get_if<std::vector<T>>(&values);
  }
};

// Arrays of objects or strings (ArraySingleObject, ArraySingleString, non-primitive BinaryArray).
struct ObjectArray {
  MemberType elementType;
  ArrayShape shape;
  std::vector<Value> elements;
};

struct StringObject {
  std::string value;
};

using Object = std::variant<ClassObject, PrimitiveArray, ObjectArray, StringObject>;

struct Graph {
  ObjectId rootId = 0;
  std::int32_t headerId = 0;
  std::unordered_map<ObjectId, Object> objects;
  std::unordered_map<std::int32_t, std::string> libraries;

  const Object* find(ObjectId id) const;
  const Object* root() const { return find(rootId); }

  template <typename T>
  const T* findAs(ObjectId id) const {
    const Object* object = find(id);
    return object ? std::get_if<T>(object) : nullptr;
  }
  // The object a value points at, if it is a reference to a T.
  template <typename T>
  const T* resolve(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    return reference ? findAs<T>(reference->id) : nullptr;
  }
  // Library a class was declared in; empty for system classes.
  std::string_view libraryOf(const ClassObject& object) const;
};

}  // namespace eng::nrbf
