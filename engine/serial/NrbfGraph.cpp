#include "engine/serial/NrbfGraph.h"

namespace eng::nrbf {

std::optional<bool> Primitive::asBoolean() const {
  if (type != PrimitiveType::Boolean) return std::nullopt;
  return std::get<bool>(value);
}

std::optional<std::int32_t> Primitive::asInt32() const {
  if (type != PrimitiveType::Int32) return std::nullopt;
  return std::get<std::int32_t>(value);
}

std::optional<std::size_t> ClassLayout::indexOf(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == memberName) return i;
  return std::nullopt;
}

const Value* ClassObject::member(std::string_view memberName) const {
  const auto index = layout->indexOf(memberName);
  return index ? &values[*index] : nullptr;
}

const MemberType* ClassObject::memberType(std::string_view memberName) const {
  if (!layout->hasMemberTypes) return nullptr;
  const auto index = layout->indexOf(memberName);
  return index ? &layout->memberTypes[*index] : nullptr;
}

std::size_t PrimitiveArray::size() const {
  return std::visit([](const auto& vector) { return vector.size(); }, values);
}

const Object* Graph::find(ObjectId id) const {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : &found->second;
}

std::string_view Graph::libraryOf(const ClassObject& object) const {
  if (!object.layout->libraryId) return {};
  const auto found = libraries.find(*object.layout->libraryId);
  return found == libraries.end() ? std::string_view{} : std::string_view{found->second};
}

}  // namespace eng::nrbf
