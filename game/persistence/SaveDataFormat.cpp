#include "game/persistence/SaveDataFormat.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfTypeName.h"
#include "engine/serial/NrbfWriter.h"

namespace Tarnwick::Views {
namespace {

namespace nrbf = eng::nrbf;

using BoolList = std::optional<std::vector<bool>>;
using IntList = std::optional<std::vector<std::int32_t>>;

enum class FieldKind { Int32, Boolean, BoolList, Int32List };

struct Field {
  std::string_view name;
  FieldKind kind;
  std::int32_t SaveData::*int32 = nullptr;
  bool SaveData::*boolean = nullptr;
  BoolList SaveData::*boolList = nullptr;
  IntList SaveData::*intList = nullptr;
};

constexpr Field intField(std::string_view name, std::int32_t SaveData::*member) {
  return {name, FieldKind::Int32, member, nullptr, nullptr, nullptr};
}
constexpr Field boolField(std::string_view name, bool SaveData::*member) {
  return {name, FieldKind::Boolean, nullptr, member, nullptr, nullptr};
}
constexpr Field boolListField(std::string_view name, BoolList SaveData::*member) {
  return {name, FieldKind::BoolList, nullptr, nullptr, member, nullptr};
}
constexpr Field intListField(std::string_view name, IntList SaveData::*member) {
  return {name, FieldKind::Int32List, nullptr, nullptr, nullptr, member};
}

// Declaration order of the C# class, which is the order BinaryFormatter writes the members in.
constexpr std::array kFields = {
    intField("level", &SaveData::level),
    boolField("soundOn", &SaveData::soundOn),
    boolField("vibOn", &SaveData::vibOn),
    intField("score", &SaveData::score),
    intField("gameCount", &SaveData::gameCount),
    boolField("firstInterShowed", &SaveData::firstInterShowed),
    boolField("firstVidStarted", &SaveData::firstVidStarted),
    boolField("firstVidFinished", &SaveData::firstVidFinished),
    intField("lastPeelerIndex", &SaveData::lastPeelerIndex),
    boolListField("unlockedPeelers", &SaveData::unlockedPeelers),
    intField("coins", &SaveData::coins),
    intField("maxDays", &SaveData::maxDays),
    intField("reviveCount", &SaveData::reviveCount),
    intField("currentDays", &SaveData::currentDays),
    intListField("peeledFruitCounts", &SaveData::peeledFruitCounts),
    intListField("watchedAdsCount", &SaveData::watchedAdsCount),
    intListField("unlockedCafes", &SaveData::unlockedCafes),
    intField("claimMultiplier", &SaveData::claimMultiplier),
    boolField("firstOpen", &SaveData::firstOpen),
    intField("lastCafeIndex", &SaveData::lastCafeIndex),
};

constexpr std::string_view kListOfBoolean =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kListOfInt32 =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

constexpr nrbf::MemberDecl memberDecl(const Field& field) {
  switch (field.kind) {
    case FieldKind::Int32:
      return {field.name, nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32};
    case FieldKind::Boolean:
      return {field.name, nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean};
    case FieldKind::BoolList:
      return {field.name, nrbf::BinaryType::SystemClass, nrbf::PrimitiveType::None, kListOfBoolean};
    case FieldKind::Int32List:
      return {field.name, nrbf::BinaryType::SystemClass, nrbf::PrimitiveType::None, kListOfInt32};
  }
  return {};
}

constexpr std::array<nrbf::MemberDecl, kFields.size()> makeSaveDataMembers() {
  std::array<nrbf::MemberDecl, kFields.size()> members{};
  for (std::size_t i = 0; i < kFields.size(); ++i) members[i] = memberDecl(kFields[i]);
  return members;
}

constexpr auto kSaveDataMembers = makeSaveDataMembers();

// List<T>'s serialized fields, in the order .NET declares them.
constexpr std::array kBoolListMembers = {
    nrbf::MemberDecl{"_items", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Boolean},
    nrbf::MemberDecl{"_size", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
    nrbf::MemberDecl{"_version", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
};
constexpr std::array kIntListMembers = {
    nrbf::MemberDecl{"_items", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int32},
    nrbf::MemberDecl{"_size", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
    nrbf::MemberDecl{"_version", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
};

constexpr nrbf::ObjectId kRootId = 1;
constexpr std::int32_t kLibraryId = 2;  // BinaryFormatter numbers libraries from the same counter as objects

// ---- decoding

std::string describe(const nrbf::Graph& graph, const nrbf::Value& value) {
  if (std::holds_alternative<nrbf::Null>(value)) return "null";
  if (const auto* primitive = std::get_if<nrbf::Primitive>(&value))
    return fmt::format("a {} value", nrbf::primitiveTypeName(primitive->type));
  const nrbf::Object* object = graph.find(std::get<nrbf::Reference>(value).id);
  if (const auto* instance = std::get_if<nrbf::ClassObject>(object))
    return "an instance of " + nrbf::excerpt(instance->name(), 160);
  if (const auto* array = std::get_if<nrbf::PrimitiveArray>(object))
    return fmt::format("an array of {}", nrbf::primitiveTypeName(array->elementType));
  if (std::holds_alternative<nrbf::ObjectArray>(*object)) return "an object array";
  return "a string";
}

bool isListOf(const std::string& className, std::string_view elementName) {
  const auto type = nrbf::parseTypeName(className);
  return type && type->name == "System.Collections.Generic.List`1" && type->suffix.empty() &&
         type->genericArguments.size() == 1 && type->genericArguments[0].name == elementName &&
         type->genericArguments[0].genericArguments.empty() && type->genericArguments[0].suffix.empty();
}

struct DecodeError {
  std::string message;
};

template <typename T>
std::optional<std::vector<T>> decodeList(const nrbf::Graph& graph, const nrbf::Value& value, std::string_view field,
                                         std::string_view elementName, nrbf::PrimitiveType elementType) {
  if (std::holds_alternative<nrbf::Null>(value)) return std::nullopt;
  const auto* list = graph.resolve<nrbf::ClassObject>(value);
  if (!list || !isListOf(list->name(), elementName))
    throw DecodeError{fmt::format("{} should be a List<{}> but is {}", field, elementName, describe(graph, value))};
  const nrbf::Value* items = list->member("_items");
  const nrbf::Value* size = list->member("_size");
  if (!items || !size) throw DecodeError{fmt::format("{} lacks _items or _size", field)};
  const auto* array = graph.resolve<nrbf::PrimitiveArray>(*items);
  if (!array || array->elementType != elementType || array->shape.lengths.size() != 1 ||
      !array->shape.lowerBounds.empty())
    throw DecodeError{fmt::format("{}._items should be a {}[] but is {}", field, elementName, describe(graph, *items))};
  const auto* count = std::get_if<nrbf::Primitive>(size);
  const auto count32 = count ? count->asInt32() : std::nullopt;
  if (!count32) throw DecodeError{fmt::format("{}._size should be an Int32 but is {}", field, describe(graph, *size))};
  const std::vector<T>& stored = *array->as<T>();
  if (*count32 < 0 || static_cast<std::size_t>(*count32) > stored.size())
    throw DecodeError{fmt::format("{}._size is {} but _items holds {}", field, *count32, stored.size())};
  // Capacity beyond _size is slack; .NET never looks at it either.
  return std::vector<T>(stored.begin(), stored.begin() + *count32);
}

template <typename T>
T decodeScalar(const nrbf::Graph& graph, const nrbf::Value& value, std::string_view field,
               std::optional<T> (nrbf::Primitive::*read)() const, std::string_view typeName) {
  const auto* primitive = std::get_if<nrbf::Primitive>(&value);
  const auto result = primitive ? (primitive->*read)() : std::nullopt;
  if (!result) throw DecodeError{fmt::format("{} should be {} but is {}", field, typeName, describe(graph, value))};
  return *result;
}

SaveData decodeRecord(const nrbf::Graph& graph) {
  const auto* root = graph.findAs<nrbf::ClassObject>(graph.rootId);
  if (!root) throw DecodeError{"the stream's root object is not a class instance"};
  if (root->name() != kSaveDataClassName)
    throw DecodeError{fmt::format("the stream holds a {}, not a {}", nrbf::excerpt(root->name()), kSaveDataClassName)};
  SaveData data;
  for (const Field& field : kFields) {
    const nrbf::Value* value = root->member(field.name);
    if (!value) continue;  // written by a build that lacked the field: keep the initial value
    switch (field.kind) {
      case FieldKind::Int32:
        data.*field.int32 = decodeScalar(graph, *value, field.name, &nrbf::Primitive::asInt32, "an Int32");
        break;
      case FieldKind::Boolean:
        data.*field.boolean = decodeScalar(graph, *value, field.name, &nrbf::Primitive::asBoolean, "a Boolean");
        break;
      case FieldKind::BoolList:
        data.*field.boolList =
            decodeList<bool>(graph, *value, field.name, "System.Boolean", nrbf::PrimitiveType::Boolean);
        break;
      case FieldKind::Int32List:
        data.*field.intList =
            decodeList<std::int32_t>(graph, *value, field.name, "System.Int32", nrbf::PrimitiveType::Int32);
        break;
    }
  }
  return data;
}

}  // namespace

namespace {

// Writes a record in the order BinaryFormatter meets its objects: the root's members (the lists as
// references), then each list (its _items as a reference), then each list's items array. Ids go out
// in that order too.
class SaveRecordWriter {
 public:
  SaveRecordWriter(const SaveData& data, nrbf::Writer& writer) : data_(data), writer_(writer) {}

  void writeRootMembers() {
    for (const Field& field : kFields) {
      switch (field.kind) {
        case FieldKind::Int32:
          writer_.int32(data_.*field.int32);
          break;
        case FieldKind::Boolean:
          writer_.boolean(data_.*field.boolean);
          break;
        case FieldKind::BoolList:
        case FieldKind::Int32List: {
          const bool present = field.kind == FieldKind::BoolList ? (data_.*field.boolList).has_value()
                                                                 : (data_.*field.intList).has_value();
          if (!present) {
            writer_.objectNull();
            break;
          }
          lists_[listCount_++] = {&field, nextId_};
          writer_.memberReference(nextId_++);
          break;
        }
      }
    }
  }

  void writeLists() {
    for (std::size_t i = 0; i < listCount_; ++i) writeList(*lists_[i].field, lists_[i].id);
  }

  void writeArrays() {
    for (std::size_t i = 0; i < arrayCount_; ++i) {
      if (arrays_[i].booleans) {
        writer_.arraySinglePrimitive(arrays_[i].id, *arrays_[i].booleans);
      } else {
        writer_.arraySinglePrimitive(arrays_[i].id, *arrays_[i].integers);
      }
    }
  }

 private:
  struct PendingList {
    const Field* field;
    nrbf::ObjectId id;
  };
  struct PendingArray {
    nrbf::ObjectId id;
    const std::vector<bool>* booleans;
    const std::vector<std::int32_t>* integers;
  };

  void writeList(const Field& field, nrbf::ObjectId id) {
    const bool booleans = field.kind == FieldKind::BoolList;
    // The first list record of each type carries the metadata; later ones point at it.
    nrbf::ObjectId& classId = booleans ? boolListClass_ : intListClass_;
    if (classId == 0) {
      classId = id;
      if (booleans) {
        writer_.systemClassWithMembersAndTypes(id, kListOfBoolean, kBoolListMembers);
      } else {
        writer_.systemClassWithMembersAndTypes(id, kListOfInt32, kIntListMembers);
      }
    } else {
      writer_.classWithId(id, classId);
    }
    const std::vector<bool>* boolItems = booleans ? &*(data_.*field.boolList) : nullptr;
    const std::vector<std::int32_t>* intItems = booleans ? nullptr : &*(data_.*field.intList);
    const std::size_t size = booleans ? boolItems->size() : intItems->size();
    writer_.memberReference(itemsArrayFor(booleans, size, boolItems, intItems));
    writer_.int32(static_cast<std::int32_t>(size));
    writer_.int32(0);  // _version of a list built in one go
  }

  // Empty lists of one type share one empty array, as BinaryFormatter's own do.
  nrbf::ObjectId itemsArrayFor(bool booleans, std::size_t size, const std::vector<bool>* boolItems,
                               const std::vector<std::int32_t>* intItems) {
    if (size == 0) {
      nrbf::ObjectId& shared = booleans ? emptyBoolArray_ : emptyIntArray_;
      if (shared == 0) {
        shared = nextId_++;
        arrays_[arrayCount_++] = {shared, boolItems, intItems};
      }
      return shared;
    }
    const nrbf::ObjectId id = nextId_++;
    arrays_[arrayCount_++] = {id, boolItems, intItems};
    return id;
  }

  const SaveData& data_;
  nrbf::Writer& writer_;
  std::array<PendingList, 4> lists_{};
  std::size_t listCount_ = 0;
  std::array<PendingArray, 4> arrays_{};
  std::size_t arrayCount_ = 0;
  nrbf::ObjectId nextId_ = kLibraryId + 1;
  nrbf::ObjectId boolListClass_ = 0, intListClass_ = 0;
  nrbf::ObjectId emptyBoolArray_ = 0, emptyIntArray_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeSaveData(const SaveData& data, const std::string& libraryName) {
  nrbf::Writer writer(2048);
  writer.serializationHeader(kRootId);
  writer.binaryLibrary(kLibraryId, libraryName);
  writer.classWithMembersAndTypes(kRootId, kSaveDataClassName, kSaveDataMembers, kLibraryId);
  SaveRecordWriter record(data, writer);
  record.writeRootMembers();
  record.writeLists();
  record.writeArrays();
  writer.messageEnd();
  return writer.take();
}

SaveDataDecodeResult DecodeSaveData(std::span<const std::uint8_t> bytes) {
  nrbf::ReadLimits limits;
  limits.maxObjects = 4096;
  limits.maxDepth = 8;
  limits.maxValues = 1u << 16;  // members plus list items; a real record has a few dozen
  limits.allowCycles = false;
  limits.allowTrailingBytes = true;
  nrbf::ReadResult read = nrbf::readGraph(bytes, limits);
  if (!read.graph) return {std::nullopt, "malformed stream: " + read.error};
  try {
    return {decodeRecord(*read.graph), {}, read.trailingBytes};
  } catch (const DecodeError& error) {
    return {std::nullopt, error.message};
  }
}

std::string SaveDataToJson(const SaveData& data) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const Field& field : kFields) {
    auto& slot = json[std::string(field.name)];
    switch (field.kind) {
      case FieldKind::Int32:
        slot = data.*field.int32;
        break;
      case FieldKind::Boolean:
        slot = data.*field.boolean;
        break;
      case FieldKind::BoolList:
        if (const BoolList& list = data.*field.boolList) {
          slot = nlohmann::ordered_json::array();
          for (bool value : *list) slot.push_back(value);
        }
        break;
      case FieldKind::Int32List:
        if (const IntList& list = data.*field.intList) slot = *list;
        break;
    }
  }
  return json.dump(2);
}

}  // namespace Tarnwick::Views
