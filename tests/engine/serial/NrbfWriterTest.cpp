#include <gtest/gtest.h>

#include <string>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace eng::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NrbfWriter, LengthPrefixesUseSevenBitGroups) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}},
  };
  for (const Case& c : cases) {
    Writer writer;
    writer.lengthPrefixedString(std::string(c.length, 'a'));
    const Bytes& bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix) << c.length;
  }
}

TEST(NrbfWriter, RecordsHaveTheirWireLayout) {
  Writer writer;
  writer.serializationHeader(1);
  writer.binaryLibrary(2, "L");
  const MemberDecl members[] = {
      {"a", BinaryType::Primitive, PrimitiveType::Int32},
      {"b", BinaryType::SystemClass, PrimitiveType::None, "S"},
      {"c", BinaryType::Class, PrimitiveType::None, "K", 2},
      {"d", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
  };
  writer.classWithMembersAndTypes(1, "C", members, 2);
  writer.int32(-2);
  writer.objectNull();
  writer.memberReference(3);
  writer.memberReference(4);
  writer.classWithId(3, 5);
  writer.arraySinglePrimitive(4, std::vector<bool>{true, false});
  writer.messageEnd();
  const Bytes expected = {
      0x00,
      1,
      0,
      0,
      0,
      0xFF,
      0xFF,
      0xFF,
      0xFF,
      1,
      0,
      0,
      0,
      0,
      0,
      0,
      0,  // header: root 1,
          // header -1, v1.0
      0x0C,
      2,
      0,
      0,
      0,
      1,
      'L',  // library 2 "L"
      0x05,
      1,
      0,
      0,
      0,
      1,
      'C',
      4,
      0,
      0,
      0,
      1,
      'a',
      1,
      'b',
      1,
      'c',
      1,
      'd',
      0x00,
      0x03,
      0x04,
      0x07,  // member kinds
      0x08,
      1,
      'S',
      1,
      'K',
      2,
      0,
      0,
      0,
      0x01,  // additional infos
      2,
      0,
      0,
      0,  // library id
      0xFE,
      0xFF,
      0xFF,
      0xFF,
      0x0A,
      0x09,
      3,
      0,
      0,
      0,
      0x09,
      4,
      0,
      0,
      0,
      0x01,
      3,
      0,
      0,
      0,
      5,
      0,
      0,
      0,  // ClassWithId 3 of metadata 5
      0x0F,
      4,
      0,
      0,
      0,
      2,
      0,
      0,
      0,
      0x01,
      1,
      0,
      0x0B,
  };
  EXPECT_EQ(writer.bytes(), expected);
}

TEST(NrbfWriter, OutputReadsBack) {
  const MemberDecl members[] = {
      {"n", BinaryType::Primitive, PrimitiveType::Int32},
      {"flag", BinaryType::Primitive, PrimitiveType::Boolean},
      {"name", BinaryType::String},
      {"values", BinaryType::PrimitiveArray, PrimitiveType::Int32},
  };
  Writer writer;
  writer.serializationHeader(1);
  writer.systemClassWithMembersAndTypes(1, "System.Thing", members);
  writer.int32(2147483647);
  writer.boolean(true);
  writer.binaryObjectString(2, std::string(200, 'z'));
  writer.memberReference(3);
  const std::int32_t values[] = {-1, 0, 1};
  writer.arraySinglePrimitive(3, values);
  writer.messageEnd();

  const ReadResult read = readGraph(writer.bytes());
  ASSERT_TRUE(read.graph) << read.error;
  const auto& root = std::get<ClassObject>(*read.graph->root());
  EXPECT_EQ(root.name(), "System.Thing");
  EXPECT_FALSE(root.layout->libraryId);
  EXPECT_EQ(std::get<Primitive>(*root.member("n")).asInt32(), 2147483647);
  EXPECT_EQ(std::get<Primitive>(*root.member("flag")).asBoolean(), true);
  EXPECT_EQ(read.graph->resolve<StringObject>(*root.member("name"))->value, std::string(200, 'z'));
  EXPECT_EQ(*read.graph->resolve<PrimitiveArray>(*root.member("values"))->as<std::int32_t>(),
            (std::vector<std::int32_t>{-1, 0, 1}));
}

}  // namespace
}  // namespace eng::nrbf
