// Damaged and hostile streams: each must be refused with a reason, never crash, never allocate from an
// unchecked length. Run the debug preset (address and UB sanitizers) to get the most out of these.
#include <gtest/gtest.h>

#include <random>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/NrbfStreamBuilder.h"

namespace eng::nrbf {
namespace {

using testing::StreamBuilder;

// A valid stream touching class metadata, libraries, strings, arrays, null runs and references.
std::vector<std::uint8_t> validStream() {
  StreamBuilder stream;
  stream.header(1).library(2, "Lib, Version=1.0.0.0");
  stream.u8(5).i32(1).lps("Root").i32(4).lps("n").lps("s").lps("items").lps("more");
  stream.raw({0, 1, 7, 5}).u8(8).u8(8).i32(2);  // Int32, String, Int32[], Object[]
  stream.i32(123).u8(6).i32(3).lps("text").u8(9).i32(4).u8(9).i32(5);
  stream.u8(15).i32(4).i32(3).u8(8).i32(1).i32(2).i32(3);
  stream.u8(16).i32(5).i32(4).u8(13).u8(2).u8(9).i32(3);
  stream.u8(1).i32(6).i32(1).i32(5).u8(10).u8(9).i32(4).u8(10);  // a second Root sharing the Int32[]
  stream.end();
  return stream.bytes;
}

// Every reference in an accepted graph must land on an object; that is what consumers rely on.
void expectReferencesResolve(const Graph& graph) {
  ASSERT_NE(graph.root(), nullptr);
  for (const auto& [id, object] : graph.objects) {
    const std::vector<Value>* values = nullptr;
    if (const auto* instance = std::get_if<ClassObject>(&object)) values = &instance->values;
    if (const auto* array = std::get_if<ObjectArray>(&object)) values = &array->elements;
    if (!values) continue;
    for (const Value& value : *values) {
      const auto* reference = std::get_if<Reference>(&value);
      if (reference) {
        EXPECT_NE(graph.find(reference->id), nullptr);
      }
    }
  }
}

TEST(NrbfHostileInput, ValidBaselineIsAccepted) {
  const ReadResult read = readGraph(validStream());
  ASSERT_TRUE(read.graph) << read.error;
  expectReferencesResolve(*read.graph);
}

TEST(NrbfHostileInput, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bytes = validStream();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const ReadResult read = readGraph(std::span(bytes.data(), length));
    EXPECT_FALSE(read.graph) << "accepted a stream cut at " << length;
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(NrbfHostileInput, RandomDamageNeverBreaksTheReader) {
  const std::vector<std::uint8_t> original = validStream();
  std::mt19937 random(20240611);
  std::size_t refused = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::uint8_t> bytes = original;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
          break;
        case 1:
          bytes[at] = static_cast<std::uint8_t>(random());
          break;
        default:
          bytes[at] = 0xFF;
          break;  // pushes lengths and counts to their extremes
      }
    }
    const ReadResult read = readGraph(bytes);
    if (read.graph) {
      expectReferencesResolve(*read.graph);
    } else {
      EXPECT_FALSE(read.error.empty());
      ++refused;
    }
  }
  EXPECT_GT(refused, 0u);
}

struct HostileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;  // expected part of the error
};

std::vector<HostileCase> hostileCases() {
  auto with = [](auto build) {
    StreamBuilder stream;
    build(stream);
    return stream.bytes;
  };
  std::vector<HostileCase> cases;
  cases.push_back({"empty input", {}, "truncated"});
  cases.push_back({"no header", with([](StreamBuilder& s) { s.library(1, "x").end(); }), "SerializationHeader"});
  cases.push_back({"wrong version", with([](StreamBuilder& s) { s.header(1, -1, 2, 0).end(); }), "version"});
  cases.push_back({"no root id", with([](StreamBuilder& s) { s.header(0).end(); }), "root"});
  cases.push_back({"unknown record type", with([](StreamBuilder& s) { s.header().u8(99); }), "type 99"});
  cases.push_back({"remoting call", with([](StreamBuilder& s) { s.header().u8(21).i32(0); }), "MethodCall"});
  cases.push_back(
      {"reference at top level", with([](StreamBuilder& s) { s.header().u8(9).i32(1).end(); }), "top level"});
  cases.push_back(
      {"missing MessageEnd", with([](StreamBuilder& s) { s.header().u8(6).i32(1).lps("a"); }), "truncated"});
  cases.push_back({"trailing bytes", with([](StreamBuilder& s) { s.header().u8(6).i32(1).lps("a").end().u8(0); }),
                   "follow the MessageEnd"});
  cases.push_back(
      {"root never defined", with([](StreamBuilder& s) { s.header(7).u8(6).i32(1).lps("a").end(); }), "root object 7"});
  cases.push_back({"duplicate object id",
                   with([](StreamBuilder& s) { s.header().u8(6).i32(1).lps("a").u8(6).i32(1).lps("b").end(); }),
                   "used twice"});
  cases.push_back({"object id zero", with([](StreamBuilder& s) { s.header().u8(6).i32(0).lps("a").end(); }), "is 0"});
  cases.push_back({"duplicate library id",
                   with([](StreamBuilder& s) { s.header().library(2, "a").library(2, "b").end(); }), "used twice"});
  cases.push_back({"class in undeclared library",
                   with([](StreamBuilder& s) { s.header().u8(5).i32(1).lps("C").i32(0).i32(9).end(); }),
                   "no earlier BinaryLibrary"});
  cases.push_back({"member class in undeclared library", with([](StreamBuilder& s) {
                     s.header().u8(4).i32(1).lps("C").i32(1).lps("m").u8(4).lps("T").i32(9);
                   }),
                   "no earlier BinaryLibrary"});
  cases.push_back({"ClassWithId without metadata", with([](StreamBuilder& s) { s.header().u8(1).i32(1).i32(5).end(); }),
                   "metadata 5"});
  cases.push_back({"dangling reference",
                   with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(1).u8(9).i32(42).end(); }),
                   "object 42, which the stream never defines"});
  cases.push_back({"reference id zero",
                   with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(1).u8(9).i32(0).end(); }), "is 0"});
  cases.push_back({"giant member count",
                   with([](StreamBuilder& s) { s.header().u8(2).i32(1).lps("C").i32(0x7FFFFFFF); }), "exceeds"});
  cases.push_back(
      {"negative member count", with([](StreamBuilder& s) { s.header().u8(2).i32(1).lps("C").i32(-1); }), "negative"});
  cases.push_back({"giant string length", with([](StreamBuilder& s) {
                     s.header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07});
                   }),
                   "claims 2147483647 bytes"});
  cases.push_back({"length past 31 bits", with([](StreamBuilder& s) {
                     s.header().u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x10});
                   }),
                   "31 bits"});
  cases.push_back({"giant primitive array",
                   with([](StreamBuilder& s) { s.header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).i32(1); }),
                   "cannot fit"});
  cases.push_back(
      {"negative array length", with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(-4).end(); }), "negative"});
  cases.push_back({"giant object array of nulls", with([](StreamBuilder& s) {
                     s.header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end();
                   }),
                   "more than"});
  cases.push_back({"giant rectangular array", with([](StreamBuilder& s) {
                     s.header().u8(7).i32(1).u8(2).i32(3).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(0x7FFFFFFF).u8(2);
                   }),
                   "more than"});
  cases.push_back(
      {"array rank zero", with([](StreamBuilder& s) { s.header().u8(7).i32(1).u8(2).i32(0).u8(2).end(); }), "rank"});
  cases.push_back({"single array of rank two",
                   with([](StreamBuilder& s) { s.header().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1).u8(2); }), "rank"});
  cases.push_back({"unknown array kind",
                   with([](StreamBuilder& s) { s.header().u8(7).i32(1).u8(6).i32(1).i32(1).u8(2); }), "kind 6"});
  cases.push_back({"null run in a class",
                   with([](StreamBuilder& s) { s.header().u8(2).i32(1).lps("C").i32(1).lps("m").u8(13).u8(1).end(); }),
                   "outside an array"});
  cases.push_back({"null run past the array end",
                   with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(2).u8(13).u8(3).end(); }), "overruns"});
  cases.push_back({"empty null run",
                   with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(2).u8(14).i32(0).end(); }),
                   "null run of 0"});
  cases.push_back({"primitive type String",
                   with([](StreamBuilder& s) { s.header().u8(16).i32(1).i32(1).u8(8).u8(18).lps("x").end(); }),
                   "not a primitive type"});
  cases.push_back({"primitive type 4",
                   with([](StreamBuilder& s) { s.header().u8(15).i32(1).i32(1).u8(4).u8(0).end(); }),
                   "not a primitive type"});
  cases.push_back({"unknown member type kind",
                   with([](StreamBuilder& s) { s.header().u8(4).i32(1).lps("C").i32(1).lps("m").u8(8); }), "unknown"});
  cases.push_back({"member declared twice", with([](StreamBuilder& s) {
                     s.header().intClass(1, "C", {"m", "m"}).i32(1).i32(2).end();
                   }),
                   "declares member m twice"});
  cases.push_back({"primitive in a string array",
                   with([](StreamBuilder& s) { s.header().u8(17).i32(1).i32(1).u8(8).u8(8).i32(1).end(); }),
                   "only a string"});
  cases.push_back({"class in a string member", with([](StreamBuilder& s) {
                     s.header().u8(4).i32(1).lps("C").i32(1).lps("m").u8(1).u8(2).i32(2).lps("D").i32(0).end();
                   }),
                   "only a string"});
  cases.push_back({"broken UTF-8 Char",
                   with([](StreamBuilder& s) { s.header().u8(15).i32(1).i32(1).u8(3).u8(0xC3).u8(0x41).end(); }),
                   "UTF-8"});
  cases.push_back({"Decimal that is not a number",
                   with([](StreamBuilder& s) { s.header().u8(15).i32(1).i32(1).u8(5).lps("1e9").end(); }),
                   "not a Decimal"});
  cases.push_back({"MessageEnd inside a class",
                   with([](StreamBuilder& s) { s.header().u8(2).i32(1).lps("C").i32(1).lps("m").end(); }),
                   "cannot stand for a value"});
  return cases;
}

TEST(NrbfHostileInput, MalformedStreamsAreRefusedWithTheReason) {
  for (const HostileCase& c : hostileCases()) {
    const ReadResult read = readGraph(c.bytes);
    EXPECT_FALSE(read.graph) << c.name;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
  }
}

TEST(NrbfHostileInput, DeepNestingHitsTheDepthLimit) {
  // Each inline SystemClassWithMembers holds the next one in its single member.
  StreamBuilder stream;
  stream.header(1);
  for (int i = 1; i <= 200; ++i) stream.u8(2).i32(i).lps("N").i32(1).lps("m");
  stream.u8(10).end();
  const ReadResult read = readGraph(stream.bytes);
  EXPECT_FALSE(read.graph);
  EXPECT_NE(read.error.find("deeper than"), std::string::npos) << read.error;
}

TEST(NrbfHostileInput, ObjectCountHitsTheLimit) {
  StreamBuilder stream;
  stream.header(1);
  for (int i = 1; i <= 100; ++i) stream.u8(6).i32(i).lps("");
  stream.end();
  ReadLimits limits;
  limits.maxObjects = 50;
  const ReadResult read = readGraph(stream.bytes, limits);
  EXPECT_FALSE(read.graph);
  EXPECT_NE(read.error.find("more than 50 objects"), std::string::npos) << read.error;
  limits.maxObjects = 100;
  EXPECT_TRUE(readGraph(stream.bytes, limits).graph);
}

}  // namespace
}  // namespace eng::nrbf
