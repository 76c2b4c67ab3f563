#include "engine/serial/NrbfReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <type_traits>
#include <unordered_set>

namespace eng::nrbf {
namespace {

struct Failure {
  std::string message;
};

// Whether a value slot may hold anything or only a string (String members, string arrays).
enum class Accept { Anything, StringsOnly };

constexpr std::int32_t kMaxRank = 32;  // the CLR's own limit

struct PendingReference {
  ObjectId id;
  std::size_t offset;
};

bool isDecimalText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : bytes_(bytes), limits_(limits) {}

  Graph run() {
    readHeader();
    for (;;) {
      const std::uint8_t raw = u8("record type");
      const auto type = static_cast<RecordType>(raw);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        readLibrary();
      } else if (isObjectRecord(raw)) {
        readObject(type, 0);
      } else {
        --pos_;
        fail(fmt::format("{} record (type {}) cannot appear at the top level", recordTypeName(raw), raw));
      }
    }
    trailingBytes_ = remaining();
    if (trailingBytes_ != 0 && !limits_.allowTrailingBytes)
      fail(fmt::format("{} bytes follow the MessageEnd record", trailingBytes_));
    for (const PendingReference& pending : references_) {
      if (!graph_.objects.contains(pending.id)) {
        pos_ = pending.offset;
        fail(fmt::format("reference to object {}, which the stream never defines", pending.id));
      }
    }
    if (!graph_.objects.contains(graph_.rootId)) {
      pos_ = 1;
      fail(fmt::format("root object {} is missing", graph_.rootId));
    }
    if (!limits_.allowCycles) rejectCycles();
    return std::move(graph_);
  }

  std::size_t trailingBytes() const { return trailingBytes_; }

 private:
  static bool isObjectRecord(std::uint8_t raw) {
    switch (static_cast<RecordType>(raw)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // ---- cursor

  std::size_t remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] void fail(std::string_view message) const { throw Failure{fmt::format("offset {}: {}", pos_, message)}; }

  void need(std::size_t count, std::string_view what) const {
    if (remaining() < count) fail(fmt::format("truncated: {} needs {} bytes, {} left", what, count, remaining()));
  }

  std::uint8_t u8(std::string_view what) {
    need(1, what);
    return bytes_[pos_++];
  }

  template <typename T>
  T fixed(std::string_view what) {
    need(sizeof(T), what);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += sizeof(T);
    if constexpr (std::is_same_v<T, float>) {
      return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    } else if constexpr (std::is_same_v<T, double>) {
      return std::bit_cast<double>(bits);
    } else {
      return static_cast<T>(bits);
    }
  }

  std::int32_t i32(std::string_view what) { return fixed<std::int32_t>(what); }

  // 7 bits per byte, low group first, at most five bytes; padded (non-minimal) forms are valid.
  std::size_t stringLength(std::string_view what) {
    std::uint32_t value = 0;
    for (int index = 0; index < 5; ++index) {
      const std::uint8_t byte = u8(what);
      if (index == 4 && byte > 0x07) fail(fmt::format("length of {} does not fit in 31 bits", what));
      value |= std::uint32_t{byte & 0x7Fu} << (7 * index);
      if ((byte & 0x80) == 0) return value;
    }
    return value;  // unreachable: the fifth byte cannot carry a continuation bit past the check above
  }

  std::string lengthPrefixed(std::string_view what) {
    const std::size_t length = stringLength(what);
    if (length > remaining()) fail(fmt::format("{} claims {} bytes, only {} left", what, length, remaining()));
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // ---- budgets and ids

  void charge(std::size_t values) {
    if (values > limits_.maxValues - valuesUsed_)
      fail(fmt::format("stream holds more than {} member values and array elements", limits_.maxValues));
    valuesUsed_ += values;
  }

  ObjectId newObjectId(std::string_view what) {
    const ObjectId id = i32(what);
    if (id == 0) fail(fmt::format("{} is 0", what));
    if (!claimed_.insert(id).second) fail(fmt::format("object id {} is used twice", id));
    if (claimed_.size() > limits_.maxObjects)
      fail(fmt::format("stream holds more than {} objects", limits_.maxObjects));
    return id;
  }

  std::int32_t knownLibrary(std::string_view what) {
    const std::int32_t id = i32(what);
    if (!graph_.libraries.contains(id)) fail(fmt::format("{} {} names no earlier BinaryLibrary record", what, id));
    return id;
  }

  PrimitiveType primitiveType(std::string_view what) {
    const std::uint8_t raw = u8(what);
    if (!isValuePrimitive(raw)) fail(fmt::format("{} {} is not a primitive type that carries a value", what, raw));
    return static_cast<PrimitiveType>(raw);
  }

  // ---- primitives

  char32_t readChar() {
    const std::uint8_t lead = u8("Char");
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0Fu;
    } else {
      --pos_;
      fail(fmt::format("byte {:#04x} cannot start a UTF-8 encoded Char", lead));
    }
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t next = u8("Char");
      if ((next & 0xC0) != 0x80) fail("broken UTF-8 sequence in a Char");
      code = (code << 6) | (next & 0x3Fu);
    }
    if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800)) fail("overlong UTF-8 sequence in a Char");
    return code;
  }

  std::string readDecimal() {
    std::string text = lengthPrefixed("Decimal");
    if (!isDecimalText(text)) fail(fmt::format("\"{}\" is not a Decimal", excerpt(text)));
    return text;
  }

  PrimitiveScalar readScalar(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean:
        return u8("Boolean") != 0;
      case PrimitiveType::Byte:
        return fixed<std::uint8_t>("Byte");
      case PrimitiveType::SByte:
        return fixed<std::int8_t>("SByte");
      case PrimitiveType::Char:
        return readChar();
      case PrimitiveType::Decimal:
        return readDecimal();
      case PrimitiveType::Double:
        return fixed<double>("Double");
      case PrimitiveType::Single:
        return fixed<float>("Single");
      case PrimitiveType::Int16:
        return fixed<std::int16_t>("Int16");
      case PrimitiveType::UInt16:
        return fixed<std::uint16_t>("UInt16");
      case PrimitiveType::Int32:
        return fixed<std::int32_t>("Int32");
      case PrimitiveType::UInt32:
        return fixed<std::uint32_t>("UInt32");
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
        return fixed<std::int64_t>("Int64");
      case PrimitiveType::UInt64:
      case PrimitiveType::DateTime:
        return fixed<std::uint64_t>("UInt64");
      default:
        fail(fmt::format("primitive type {} carries no value", static_cast<int>(type)));
    }
  }

  template <typename T, typename ReadOne>
  PrimitiveVector readMany(std::size_t count, ReadOne readOne) {
    std::vector<T> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) values.push_back(readOne());
    return values;
  }

  // Caller has checked `count` against the bytes left.
  PrimitiveVector readPrimitiveValues(PrimitiveType type, std::size_t count) {
    switch (type) {
      case PrimitiveType::Boolean:
        return readMany<bool>(count, [&] { return u8("Boolean") != 0; });
      case PrimitiveType::Byte:
        return readMany<std::uint8_t>(count, [&] { return fixed<std::uint8_t>("Byte"); });
      case PrimitiveType::SByte:
        return readMany<std::int8_t>(count, [&] { return fixed<std::int8_t>("SByte"); });
      case PrimitiveType::Char:
        return readMany<char32_t>(count, [&] { return readChar(); });
      case PrimitiveType::Decimal:
        return readMany<std::string>(count, [&] { return readDecimal(); });
      case PrimitiveType::Double:
        return readMany<double>(count, [&] { return fixed<double>("Double"); });
      case PrimitiveType::Single:
        return readMany<float>(count, [&] { return fixed<float>("Single"); });
      case PrimitiveType::Int16:
        return readMany<std::int16_t>(count, [&] { return fixed<std::int16_t>("Int16"); });
      case PrimitiveType::UInt16:
        return readMany<std::uint16_t>(count, [&] { return fixed<std::uint16_t>("UInt16"); });
      case PrimitiveType::Int32:
        return readMany<std::int32_t>(count, [&] { return fixed<std::int32_t>("Int32"); });
      case PrimitiveType::UInt32:
        return readMany<std::uint32_t>(count, [&] { return fixed<std::uint32_t>("UInt32"); });
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
        return readMany<std::int64_t>(count, [&] { return fixed<std::int64_t>("Int64"); });
      case PrimitiveType::UInt64:
      case PrimitiveType::DateTime:
        return readMany<std::uint64_t>(count, [&] { return fixed<std::uint64_t>("UInt64"); });
      default:
        fail(fmt::format("primitive type {} carries no value", static_cast<int>(type)));
    }
  }

  // ---- records

  void readHeader() {
    if (u8("SerializationHeader") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      pos_ = 0;
      fail("stream does not start with a SerializationHeader record");
    }
    graph_.rootId = i32("root id");
    graph_.headerId = i32("header id");
    const std::int32_t major = i32("major version");
    const std::int32_t minor = i32("minor version");
    if (major != 1 || minor != 0) fail(fmt::format("format version {}.{} is not 1.0", major, minor));
    if (graph_.rootId == 0) fail("stream names no root object");
  }

  void readLibrary() {
    const std::int32_t id = i32("library id");
    if (id == 0) fail("library id is 0");
    std::string name = lengthPrefixed("library name");
    if (!graph_.libraries.emplace(id, std::move(name)).second) fail(fmt::format("library id {} is used twice", id));
    if (graph_.libraries.size() > limits_.maxObjects)
      fail(fmt::format("stream declares more than {} libraries", limits_.maxObjects));
  }

  ObjectId readObject(RecordType type, std::size_t depth) {
    if (depth > limits_.maxDepth) fail(fmt::format("records nested deeper than {} levels", limits_.maxDepth));
    switch (type) {
      case RecordType::ClassWithId:
        return readClassWithId(depth);
      case RecordType::SystemClassWithMembers:
        return readClass(false, false, depth);
      case RecordType::ClassWithMembers:
        return readClass(false, true, depth);
      case RecordType::SystemClassWithMembersAndTypes:
        return readClass(true, false, depth);
      case RecordType::ClassWithMembersAndTypes:
        return readClass(true, true, depth);
      case RecordType::BinaryObjectString:
        return readString();
      case RecordType::BinaryArray:
        return readBinaryArray(depth);
      case RecordType::ArraySinglePrimitive:
        return readArraySinglePrimitive();
      case RecordType::ArraySingleObject:
        return readArraySingle(Accept::Anything, depth);
      case RecordType::ArraySingleString:
        return readArraySingle(Accept::StringsOnly, depth);
      default:
        fail("not an object record");
    }
  }

  void readAdditionalInfo(MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = primitiveType("member primitive type");
        break;
      case BinaryType::SystemClass:
        type.className = lengthPrefixed("member class name");
        break;
      case BinaryType::Class:
        type.className = lengthPrefixed("member class name");
        type.libraryId = knownLibrary("member library id");
        break;
      default:
        break;
    }
  }

  BinaryType binaryType(std::string_view what) {
    const std::uint8_t raw = u8(what);
    if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) fail(fmt::format("{} {} is unknown", what, raw));
    return static_cast<BinaryType>(raw);
  }

  ObjectId readClass(bool withTypes, bool withLibrary, std::size_t depth) {
    const ObjectId id = newObjectId("class object id");
    auto layout = std::make_shared<ClassLayout>();
    layout->name = lengthPrefixed("class name");
    const std::int32_t count = i32("member count");
    if (count < 0) fail(fmt::format("member count {} is negative", count));
    // Every member name takes at least its length byte.
    if (static_cast<std::size_t>(count) > remaining())
      fail(fmt::format("member count {} exceeds the {} bytes left", count, remaining()));
    charge(static_cast<std::size_t>(count));
    layout->memberNames.reserve(static_cast<std::size_t>(count));
    std::unordered_set<std::string_view> seen;
    for (std::int32_t i = 0; i < count; ++i) {
      layout->memberNames.push_back(lengthPrefixed("member name"));
      if (!seen.insert(layout->memberNames.back()).second)
        fail(fmt::format("class {} declares member {} twice", excerpt(layout->name),
                         excerpt(layout->memberNames.back())));
    }
    if (withTypes) {
      layout->hasMemberTypes = true;
      need(static_cast<std::size_t>(count), "member type kinds");
      layout->memberTypes.resize(static_cast<std::size_t>(count));
      for (MemberType& type : layout->memberTypes) type.kind = binaryType("member type kind");
      for (MemberType& type : layout->memberTypes) readAdditionalInfo(type);
    }
    if (withLibrary) layout->libraryId = knownLibrary("library id");
    layouts_.emplace(id, layout);
    return readMembers(id, std::move(layout), depth);
  }

  ObjectId readClassWithId(std::size_t depth) {
    const ObjectId id = newObjectId("class object id");
    const ObjectId metadataId = i32("metadata id");
    const auto found = layouts_.find(metadataId);
    if (found == layouts_.end())
      fail(fmt::format("ClassWithId {} refers to metadata {}, which no earlier class record declared", id, metadataId));
    charge(found->second->memberNames.size());
    return readMembers(id, found->second, depth);
  }

  ObjectId readMembers(ObjectId id, std::shared_ptr<const ClassLayout> layout, std::size_t depth) {
    ClassObject object;
    object.values.reserve(layout->memberNames.size());
    for (std::size_t i = 0; i < layout->memberNames.size(); ++i) {
      const MemberType* type = layout->hasMemberTypes ? &layout->memberTypes[i] : nullptr;
      if (type && type->kind == BinaryType::Primitive) {
        object.values.emplace_back(Primitive{type->primitive, readScalar(type->primitive)});
      } else {
        const bool stringOnly = type && type->kind == BinaryType::String;
        object.values.push_back(readValue(depth + 1, stringOnly ? Accept::StringsOnly : Accept::Anything, nullptr));
      }
    }
    object.layout = std::move(layout);
    graph_.objects.emplace(id, std::move(object));
    return id;
  }

  ObjectId readString() {
    const ObjectId id = newObjectId("string object id");
    graph_.objects.emplace(id, StringObject{lengthPrefixed("string value")});
    return id;
  }

  std::size_t arrayLength(std::string_view what) {
    const std::int32_t length = i32(what);
    if (length < 0) fail(fmt::format("{} {} is negative", what, length));
    return static_cast<std::size_t>(length);
  }

  PrimitiveArray readPrimitiveElements(PrimitiveType type, ArrayShape shape, std::size_t count) {
    if (count > remaining() / minimumWireSize(type))
      fail(fmt::format("{} {} values cannot fit in the {} bytes left", count, primitiveTypeName(type), remaining()));
    charge(count);
    PrimitiveArray array{type, std::move(shape), {}};
    array.values = readPrimitiveValues(type, count);
    return array;
  }

  ObjectId readArraySinglePrimitive() {
    const ObjectId id = newObjectId("array object id");
    const std::size_t length = arrayLength("array length");
    const PrimitiveType type = primitiveType("array element type");
    ArrayShape shape{BinaryArrayType::Single, {static_cast<std::int32_t>(length)}, {}};
    graph_.objects.emplace(id, readPrimitiveElements(type, std::move(shape), length));
    return id;
  }

  std::vector<Value> readElements(std::size_t count, Accept accept, std::size_t depth) {
    charge(count);
    std::vector<Value> elements;
    // Each element record takes at least one byte, unless null runs compress them; don't trust count alone.
    elements.reserve(std::min(count, remaining()));
    while (elements.size() < count) {
      std::size_t nullRun = 0;
      Value value = readValue(depth + 1, accept, &nullRun);
      if (nullRun == 0) {
        elements.push_back(std::move(value));
      } else {
        if (nullRun > count - elements.size())
          fail(fmt::format("run of {} nulls overruns the {} elements left in the array", nullRun,
                           count - elements.size()));
        elements.insert(elements.end(), nullRun, Null{});
      }
    }
    return elements;
  }

  ObjectId readArraySingle(Accept accept, std::size_t depth) {
    const ObjectId id = newObjectId("array object id");
    const std::size_t length = arrayLength("array length");
    ObjectArray array;
    array.elementType.kind = accept == Accept::StringsOnly ? BinaryType::String : BinaryType::Object;
    array.shape = ArrayShape{BinaryArrayType::Single, {static_cast<std::int32_t>(length)}, {}};
    array.elements = readElements(length, accept, depth);
    graph_.objects.emplace(id, std::move(array));
    return id;
  }

  ObjectId readBinaryArray(std::size_t depth) {
    const ObjectId id = newObjectId("array object id");
    const std::uint8_t rawKind = u8("array kind");
    if (rawKind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
      fail(fmt::format("array kind {} is unknown", rawKind));
    ArrayShape shape;
    shape.kind = static_cast<BinaryArrayType>(rawKind);
    const std::int32_t rank = i32("array rank");
    const bool single = shape.kind == BinaryArrayType::Single || shape.kind == BinaryArrayType::SingleOffset;
    if (rank < 1 || rank > kMaxRank || (single && rank != 1)) fail(fmt::format("array rank {} is invalid", rank));
    std::size_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::size_t length = arrayLength("array dimension length");
      shape.lengths.push_back(static_cast<std::int32_t>(length));
      if (length != 0 && total > limits_.maxValues / length)
        total = limits_.maxValues + 1;  // saturate
      else
        total *= length;
    }
    const bool offsets = shape.kind == BinaryArrayType::SingleOffset || shape.kind == BinaryArrayType::JaggedOffset ||
                         shape.kind == BinaryArrayType::RectangularOffset;
    if (offsets)
      for (std::int32_t i = 0; i < rank; ++i) shape.lowerBounds.push_back(i32("array lower bound"));
    MemberType elementType;
    elementType.kind = binaryType("array element kind");
    readAdditionalInfo(elementType);
    if (elementType.kind == BinaryType::Primitive) {
      graph_.objects.emplace(id, readPrimitiveElements(elementType.primitive, std::move(shape), total));
      return id;
    }
    ObjectArray array;
    array.shape = std::move(shape);
    array.elements =
        readElements(total, elementType.kind == BinaryType::String ? Accept::StringsOnly : Accept::Anything, depth);
    array.elementType = std::move(elementType);
    graph_.objects.emplace(id, std::move(array));
    return id;
  }

  // One member value or array element written as a record. `nullRun` is set for ObjectNullMultiple*
  // records, which only arrays may hold.
  Value readValue(std::size_t depth, Accept accept, std::size_t* nullRun) {
    for (;;) {
      const std::size_t start = pos_;
      const std::uint8_t raw = u8("value record type");
      const auto type = static_cast<RecordType>(raw);
      switch (type) {
        case RecordType::BinaryLibrary:
          readLibrary();  // declares the library of the inline class that follows
          continue;
        case RecordType::MemberReference: {
          const ObjectId id = i32("reference id");
          if (id == 0) fail("reference id is 0");
          references_.push_back({id, start});
          return Reference{id};
        }
        case RecordType::ObjectNull:
          return Null{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!nullRun) {
            pos_ = start;
            fail(fmt::format("{} record outside an array", recordTypeName(raw)));
          }
          const std::int32_t count =
              type == RecordType::ObjectNullMultiple256 ? std::int32_t{u8("null count")} : i32("null count");
          if (count < 1) fail(fmt::format("null run of {}", count));
          *nullRun = static_cast<std::size_t>(count);
          return Null{};
        }
        case RecordType::MemberPrimitiveTyped: {
          if (accept == Accept::StringsOnly) {
            pos_ = start;
            fail("primitive value where only a string may stand");
          }
          const PrimitiveType primitive = primitiveType("primitive type");
          return Primitive{primitive, readScalar(primitive)};
        }
        default:
          break;
      }
      if (!isObjectRecord(raw)) {
        pos_ = start;
        fail(fmt::format("{} record (type {}) cannot stand for a value", recordTypeName(raw), raw));
      }
      if (accept == Accept::StringsOnly && type != RecordType::BinaryObjectString) {
        pos_ = start;
        fail(fmt::format("{} record where only a string may stand", recordTypeName(raw)));
      }
      return Reference{readObject(type, depth)};
    }
  }

  // ---- whole-graph checks

  const std::vector<Value>* childValues(const Object& object) const {
    if (const auto* instance = std::get_if<ClassObject>(&object)) return &instance->values;
    if (const auto* array = std::get_if<ObjectArray>(&object)) return &array->elements;
    return nullptr;
  }

  void rejectCycles() {
    enum : std::uint8_t { Unseen, Open, Done };
    std::unordered_map<ObjectId, std::uint8_t> state;
    state.reserve(graph_.objects.size());
    struct Frame {
      ObjectId id;
      std::size_t next;
    };
    std::vector<Frame> stack;
    for (const auto& entry : graph_.objects) {
      if (state[entry.first] != Unseen) continue;
      state[entry.first] = Open;
      stack.push_back({entry.first, 0});
      while (!stack.empty()) {
        const ObjectId id = stack.back().id;
        const std::vector<Value>* children = childValues(graph_.objects.at(id));
        bool descended = false;
        while (children && stack.back().next < children->size()) {
          const Value& child = (*children)[stack.back().next++];
          const auto* reference = std::get_if<Reference>(&child);
          if (!reference) continue;
          std::uint8_t& childState = state[reference->id];
          if (childState == Open) {
            pos_ = bytes_.size();
            fail(fmt::format("object {} is part of a reference cycle", reference->id));
          }
          if (childState == Unseen) {
            childState = Open;
            stack.push_back({reference->id, 0});
            descended = true;
            break;
          }
        }
        if (!descended) {
          state[id] = Done;
          stack.pop_back();
        }
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  const ReadLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t valuesUsed_ = 0;
  std::size_t trailingBytes_ = 0;
  Graph graph_;
  std::unordered_set<ObjectId> claimed_;
  std::unordered_map<ObjectId, std::shared_ptr<const ClassLayout>> layouts_;
  std::vector<PendingReference> references_;
};

}  // namespace

ReadResult readGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  try {
    Parser parser(bytes, limits);
    Graph graph = parser.run();
    return {std::move(graph), {}, parser.trailingBytes()};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.message};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "out of memory while reading the stream"};
  }
}

}  // namespace eng::nrbf
