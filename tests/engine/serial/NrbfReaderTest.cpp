#include <gtest/gtest.h>

#include <cmath>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/NrbfStreamBuilder.h"

namespace eng::nrbf {
namespace {

using testing::StreamBuilder;

const ClassObject& rootClass(const Graph& graph) {
  const auto* root = graph.findAs<ClassObject>(graph.rootId);
  EXPECT_NE(root, nullptr);
  return *root;
}

std::int32_t int32Member(const ClassObject& object, std::string_view name) {
  const Value* value = object.member(name);
  EXPECT_NE(value, nullptr) << name;
  const auto* primitive = value ? std::get_if<Primitive>(value) : nullptr;
  EXPECT_NE(primitive, nullptr) << name;
  return primitive && primitive->asInt32() ? *primitive->asInt32() : -999;
}

// A small graph with most record kinds BinaryFormatter uses for plain data classes: a user class in a
// library, an inline string, a primitive array shared by two members, a second instance stamped from the
// first one's metadata, a boxed primitive in an object member, and a forward reference.
std::vector<std::uint8_t> sampleGraph() {
  const MemberDecl rootMembers[] = {
      {"count", BinaryType::Primitive, PrimitiveType::Int32},
      {"name", BinaryType::String},
      {"scores", BinaryType::PrimitiveArray, PrimitiveType::Int32},
      {"alias", BinaryType::PrimitiveArray, PrimitiveType::Int32},
      {"first", BinaryType::Class, PrimitiveType::None, "Sample.Node", 2},
      {"second", BinaryType::Class, PrimitiveType::None, "Sample.Node", 2},
      {"boxed", BinaryType::Object},
  };
  const MemberDecl nodeMembers[] = {
      {"value", BinaryType::Primitive, PrimitiveType::Int32},
      {"next", BinaryType::Class, PrimitiveType::None, "Sample.Node", 2},
  };
  Writer writer;
  writer.serializationHeader(1);
  writer.binaryLibrary(2, "Sample.Lib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  writer.classWithMembersAndTypes(1, "Sample.Root", rootMembers, 2);
  writer.int32(-7);
  writer.binaryObjectString(3, "h\xC3\xA9llo");
  writer.memberReference(4);
  writer.memberReference(4);
  writer.memberReference(5);
  writer.memberReference(6);
  writer.memberPrimitiveTyped(42);
  const std::int32_t scores[] = {1, -2, 2147483647};
  writer.arraySinglePrimitive(4, scores);
  writer.classWithMembersAndTypes(5, "Sample.Node", nodeMembers, 2);
  writer.int32(10);
  writer.memberReference(6);  // forward: defined just below
  writer.classWithId(6, 5);
  writer.int32(20);
  writer.objectNull();
  writer.messageEnd();
  return writer.take();
}

TEST(NrbfReader, ReadsClassesArraysStringsAndSharedReferences) {
  const ReadResult read = readGraph(sampleGraph());
  ASSERT_TRUE(read.graph) << read.error;
  const Graph& graph = *read.graph;
  const ClassObject& root = rootClass(graph);
  EXPECT_EQ(root.name(), "Sample.Root");
  EXPECT_EQ(graph.libraryOf(root), "Sample.Lib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(int32Member(root, "count"), -7);

  const auto* name = graph.resolve<StringObject>(*root.member("name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->value, "h\xC3\xA9llo");

  const auto* scores = graph.resolve<PrimitiveArray>(*root.member("scores"));
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(*scores->as<std::int32_t>(), (std::vector<std::int32_t>{1, -2, 2147483647}));
  EXPECT_EQ(scores, graph.resolve<PrimitiveArray>(*root.member("alias")));

  const auto* first = graph.resolve<ClassObject>(*root.member("first"));
  const auto* second = graph.resolve<ClassObject>(*root.member("second"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->layout, second->layout);  // ClassWithId reuses the metadata, not a copy of it
  EXPECT_EQ(int32Member(*first, "value"), 10);
  EXPECT_EQ(int32Member(*second, "value"), 20);
  EXPECT_EQ(graph.resolve<ClassObject>(*first->member("next")), second);
  EXPECT_TRUE(std::holds_alternative<Null>(*second->member("next")));
  ASSERT_NE(first->memberType("next"), nullptr);
  EXPECT_EQ(first->memberType("next")->className, "Sample.Node");

  const auto& boxed = std::get<Primitive>(*root.member("boxed"));
  EXPECT_EQ(boxed.asInt32(), 42);
  EXPECT_EQ(root.member("missing"), nullptr);
}

TEST(NrbfReader, AcceptsPaddedLengthPrefixes) {
  // Five-byte and two-byte encodings of short lengths are legal; .NET's reader takes them.
  StreamBuilder stream;
  stream.header().u8(12).i32(2).lps("Lib", 5);
  stream.u8(5).i32(1).lps("Padded", 2).i32(1).lps("v", 3).u8(0).u8(8).i32(2).i32(99).end();
  const ReadResult read = readGraph(stream.bytes);
  ASSERT_TRUE(read.graph) << read.error;
  EXPECT_EQ(rootClass(*read.graph).name(), "Padded");
  EXPECT_EQ(int32Member(rootClass(*read.graph), "v"), 99);
  EXPECT_EQ(read.graph->libraries.at(2), "Lib");
}

TEST(NrbfReader, ReadsClassesWithoutTypeInformation) {
  // ClassWithMembers / SystemClassWithMembers carry no member types, so every value is a record.
  StreamBuilder stream;
  stream.header().library(2, "Lib");
  stream.u8(3).i32(1).lps("Untyped").i32(3).lps("a").lps("b").lps("c").i32(2);
  stream.u8(8).u8(8).i32(-5);             // MemberPrimitiveTyped Int32
  stream.u8(8).u8(1).u8(1);               // MemberPrimitiveTyped Boolean
  stream.u8(2).i32(3).lps("Sys").i32(0);  // inline SystemClassWithMembers with no members
  stream.end();
  const ReadResult read = readGraph(stream.bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const ClassObject& root = rootClass(*read.graph);
  EXPECT_FALSE(root.layout->hasMemberTypes);
  EXPECT_EQ(root.memberType("a"), nullptr);
  EXPECT_EQ(int32Member(root, "a"), -5);
  EXPECT_EQ(std::get<Primitive>(*root.member("b")).asBoolean(), true);
  const auto* inner = read.graph->resolve<ClassObject>(*root.member("c"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->name(), "Sys");
  EXPECT_EQ(read.graph->libraryOf(*inner), "");
}

TEST(NrbfReader, DecodesEveryPrimitiveKind) {
  struct Case {
    std::uint8_t type;
    std::vector<std::uint8_t> payload;
    PrimitiveScalar expected;
  };
  const std::vector<Case> cases = {
      {1, {0x01}, true},
      {1, {0x00}, false},
      {2, {0xFE}, std::uint8_t{0xFE}},
      {10, {0xFE}, std::int8_t{-2}},
      {3, {0x41}, char32_t{U'A'}},
      {3, {0xC3, 0xA9}, char32_t{0xE9}},
      {3, {0xE2, 0x82, 0xAC}, char32_t{0x20AC}},
      {5, {4, '-', '1', '.', '5'}, std::string("-1.5")},
      {6, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1.0},
      {11, {0, 0, 0xC0, 0x3F}, 1.5f},
      {7, {0xFF, 0xFF}, std::int16_t{-1}},
      {14, {0xFF, 0xFF}, std::uint16_t{0xFFFF}},
      {8, {0x00, 0x00, 0x00, 0x80}, std::int32_t{-2147483647 - 1}},
      {15, {0xFF, 0xFF, 0xFF, 0xFF}, std::uint32_t{0xFFFFFFFFu}},
      {9, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::int64_t{-2}},
      {12, {0x10, 0, 0, 0, 0, 0, 0, 0}, std::int64_t{16}},                         // TimeSpan ticks
      {13, {0x01, 0, 0, 0, 0, 0, 0, 0x40}, std::uint64_t{0x4000000000000001ull}},  // DateTime with kind bits
      {16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::uint64_t{~0ull}},
  };
  for (const Case& c : cases) {
    StreamBuilder stream;
    stream.header().u8(2).i32(1).lps("Box").i32(1).lps("v").u8(8).u8(c.type);
    stream.bytes.insert(stream.bytes.end(), c.payload.begin(), c.payload.end());
    stream.end();
    const ReadResult read = readGraph(stream.bytes);
    ASSERT_TRUE(read.graph) << "type " << int(c.type) << ": " << read.error;
    const auto& value = std::get<Primitive>(*rootClass(*read.graph).member("v"));
    EXPECT_EQ(static_cast<int>(value.type), c.type);
    EXPECT_EQ(value.value, c.expected) << "type " << int(c.type);
  }
}

TEST(NrbfReader, ReadsObjectArraysWithNullRunsAndStringArrays) {
  StreamBuilder stream;
  stream.header(1);
  stream.u8(16).i32(1).i32(6);   // ArraySingleObject of 6
  stream.u8(13).u8(2);           // two nulls
  stream.u8(6).i32(2).lps("x");  // a string
  stream.u8(14).i32(2);          // two more nulls
  stream.u8(9).i32(3);           // reference to the string array below
  stream.u8(17).i32(3).i32(2);   // ArraySingleString of 2
  stream.u8(9).i32(2);           // the same "x"
  stream.u8(10);
  stream.end();
  const ReadResult read = readGraph(stream.bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const auto* objects = read.graph->findAs<ObjectArray>(1);
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(objects->elements.size(), 6u);
  for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_TRUE(std::holds_alternative<Null>(objects->elements[i])) << i;
  EXPECT_EQ(read.graph->resolve<StringObject>(objects->elements[2])->value, "x");
  const auto* strings = read.graph->resolve<ObjectArray>(objects->elements[5]);
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->elementType.kind, BinaryType::String);
  EXPECT_EQ(read.graph->resolve<StringObject>(strings->elements[0])->value, "x");
  EXPECT_TRUE(std::holds_alternative<Null>(strings->elements[1]));
}

TEST(NrbfReader, ReadsBinaryArraysOfAnyShape) {
  StreamBuilder stream;
  stream.header(1);
  stream.u8(16).i32(1).i32(2);
  // Rectangular Int16[2,3].
  stream.u8(7).i32(2).u8(2).i32(2).i32(2).i32(3).u8(0).u8(7);
  for (std::int16_t v = 1; v <= 6; ++v) stream.u8(static_cast<std::uint8_t>(v)).u8(0);
  // Jagged Int32[][] with one inline Int32[] and one null.
  stream.u8(7).i32(3).u8(1).i32(1).i32(2).u8(7).u8(8);
  stream.u8(15).i32(4).i32(1).u8(8).i32(77);
  stream.u8(10);
  stream.end();
  const ReadResult read = readGraph(stream.bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const auto* grid = read.graph->findAs<PrimitiveArray>(2);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->shape.kind, BinaryArrayType::Rectangular);
  EXPECT_EQ(grid->shape.lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(*grid->as<std::int16_t>(), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
  const auto* jagged = read.graph->findAs<ObjectArray>(3);
  ASSERT_NE(jagged, nullptr);
  EXPECT_EQ(jagged->elementType.kind, BinaryType::PrimitiveArray);
  EXPECT_EQ(*read.graph->resolve<PrimitiveArray>(jagged->elements[0])->as<std::int32_t>(),
            std::vector<std::int32_t>{77});
}

TEST(NrbfReader, ReadsLibraryRecordsPlacedBeforeInlineClasses) {
  // BinaryFormatter declares a library right where an inline value of that library's type first appears.
  StreamBuilder stream;
  stream.header(1);
  stream.u8(4).i32(1).lps("Outer").i32(1).lps("inner").u8(2);
  stream.library(5, "Late.Lib");
  stream.u8(5).i32(-3).lps("Inner").i32(1).lps("v").u8(0).u8(8).i32(5).i32(11);  // value types get negative ids
  stream.end();
  const ReadResult read = readGraph(stream.bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const auto* inner = read.graph->resolve<ClassObject>(*rootClass(*read.graph).member("inner"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(read.graph->libraryOf(*inner), "Late.Lib");
  EXPECT_EQ(int32Member(*inner, "v"), 11);
}

std::vector<std::uint8_t> selfReferencingNode() {
  StreamBuilder stream;
  stream.header(1).library(2, "Lib");
  stream.u8(5).i32(1).lps("Node").i32(1).lps("next").u8(2).i32(2).u8(9).i32(1).end();
  return stream.bytes;
}

TEST(NrbfReader, RefusesCyclesUnlessAllowed) {
  const ReadResult strict = readGraph(selfReferencingNode());
  EXPECT_FALSE(strict.graph);
  EXPECT_NE(strict.error.find("cycle"), std::string::npos) << strict.error;

  ReadLimits limits;
  limits.allowCycles = true;
  const ReadResult lenient = readGraph(selfReferencingNode(), limits);
  ASSERT_TRUE(lenient.graph) << lenient.error;
  const ClassObject& node = rootClass(*lenient.graph);
  EXPECT_EQ(lenient.graph->resolve<ClassObject>(*node.member("next")), &node);
}

TEST(NrbfReader, TrailingBytesAreRefusedUnlessAllowedAndThenCounted) {
  const std::vector<std::uint8_t> clean = sampleGraph();
  ReadLimits limits;
  limits.allowTrailingBytes = true;
  EXPECT_EQ(readGraph(clean, limits).trailingBytes, 0u);
  std::vector<std::uint8_t> twice = clean;
  twice.insert(twice.end(), clean.begin(), clean.end());
  const std::vector<std::vector<std::uint8_t>> tails = {{0}, {0x0B, 0x0B}, {0xFF, 1, 2, 3, 4, 5, 6}, clean};
  for (const auto& tail : tails) {
    std::vector<std::uint8_t> bytes = clean;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    EXPECT_FALSE(readGraph(bytes).graph) << tail.size();
    const ReadResult lenient = readGraph(bytes, limits);
    ASSERT_TRUE(lenient.graph) << lenient.error;
    EXPECT_EQ(lenient.trailingBytes, tail.size());
    EXPECT_EQ(rootClass(*lenient.graph).name(), "Sample.Root");
  }
}

}  // namespace
}  // namespace eng::nrbf
