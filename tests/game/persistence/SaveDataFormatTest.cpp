/*
 * Checks the encoding and decoding of the save record against the binary format of .NET's
 * BinaryFormatter. Fixed samples pin the bytes in both directions, and round trips add values the
 * samples lack. For input the encoder does not produce, RecordStream turns a record into editable
 * tables of members and lists, a test changes those tables, and bytes() serializes them for
 * DecodeSaveData. The outcome has to be the expected record or a refusal with a reason in error.
 * Other tests cut, extend or corrupt encoded bytes directly, and the last one checks the JSON
 * dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "game/persistence/SaveDataFormat.h"
#include "support/TypicalSaveRecord.h"
#include "tests/engine/serial/NrbfStreamBuilder.h"
#include "tests/game/persistence/BinaryFormatterSamples.h"

namespace Tarnwick::Views {
namespace {

using eng::nrbf::testing::StreamBuilder;
using Bytes = std::vector<std::uint8_t>;

// The samples contain this library name in their bytes, so the encoder's output can equal them
// only when it is given the same name.
const std::string kLibrary = samples::kLibraryName;

// Mixes negative numbers, both ends of the int range and lists that are present but empty, which
// must stay distinct from null lists. firstVidStarted keeps its initial value. The sample is
// compared with this record both when writing and when reading, so a value changed here needs the
// same change in the sample's bytes.
SaveData mixedRecord() {  // the field values of samples::kMixedRecord
  SaveData data;
  data.level = 12;
  data.soundOn = true;
  data.vibOn = false;
  data.score = -5;
  data.gameCount = INT_MAX;
  data.firstInterShowed = true;
  data.firstVidFinished = true;
  data.lastPeelerIndex = 4;
  data.unlockedPeelers = std::vector<bool>{true, false, true};
  data.coins = 1500;
  data.maxDays = 9;
  data.reviveCount = 1;
  data.currentDays = 3;
  data.peeledFruitCounts = std::vector<std::int32_t>{3, -1, 7};
  data.watchedAdsCount = std::vector<std::int32_t>{};
  data.unlockedCafes = std::vector<std::int32_t>{};
  data.claimMultiplier = 2;
  data.firstOpen = true;
  data.lastCafeIndex = INT_MIN;
  return data;
}

// Whole byte vectors are compared, so member order, object ids and string prefixes have to agree
// as well as the values. The second check covers a record with nothing assigned, whose four lists
// are null.
TEST(SaveDataFormat, WritesTheBytesBinaryFormatterWrites) {
  EXPECT_EQ(EncodeSaveData(mixedRecord(), kLibrary), samples::kMixedRecord);
  EXPECT_EQ(EncodeSaveData(SaveData{}, kLibrary), samples::kNewRecord);
}

// Each result is asserted before it is dereferenced, because data is empty after a refusal; the
// assertion then prints the decoder's reason instead.
TEST(SaveDataFormat, ReadsFilesBinaryFormatterWrote) {
  const SaveDataDecodeResult mixed = DecodeSaveData(samples::kMixedRecord);
  ASSERT_TRUE(mixed.data) << mixed.error;
  EXPECT_EQ(*mixed.data, mixedRecord());

  // Members not assigned here are expected at their initial values. The lists hold five, zero, one
  // and two items, so a mix-up between lists or their sizes would show in the comparison.
  SaveData grown;
  grown.level = 1;
  grown.unlockedPeelers = std::vector<bool>{true, true, false, true, true};
  grown.peeledFruitCounts = std::vector<std::int32_t>{};
  grown.watchedAdsCount = std::vector<std::int32_t>{4};
  grown.unlockedCafes = std::vector<std::int32_t>{0, 1};
  const SaveDataDecodeResult decoded = DecodeSaveData(samples::kGrownLists);
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(*decoded.data, grown);

  const SaveDataDecodeResult fresh = DecodeSaveData(samples::kNewRecord);
  ASSERT_TRUE(fresh.data) << fresh.error;
  EXPECT_EQ(*fresh.data, SaveData{});
}

// Writes and reads six records under two library names, which makes twelve round trips. The name
// is not part of SaveData, so the decoded record must be the same under both. Record 0 stays
// untouched and has null lists, while record 2 has the same lists present but empty; equality
// fails if the encoder or decoder merges the two states.
TEST(SaveDataFormat, RecordsSurviveARoundTrip) {
  std::vector<SaveData> records(6);
  records[1] = Testing::TypicalSaveRecord();
  records[2].unlockedPeelers = std::vector<bool>{};
  records[2].peeledFruitCounts = std::vector<std::int32_t>{};
  records[2].watchedAdsCount = std::vector<std::int32_t>{};
  records[2].unlockedCafes = std::vector<std::int32_t>{};
  records[3] = mixedRecord();
  records[3].level = INT_MIN;
  records[3].coins = INT_MAX;
  records[3].score = -1;
  records[4].peeledFruitCounts = std::vector<std::int32_t>(1000);
  // The values run from -3000000 at index 0 to 4911081 at index 999 and turn positive at index
  // 379, so both signs and several byte widths are covered without overflowing an int.
  for (int i = 0; i < 1000; ++i) (*records[4].peeledFruitCounts)[static_cast<std::size_t>(i)] = i * 7919 - 3000000;
  records[4].unlockedPeelers = std::vector<bool>(300, true);
  records[5].unlockedCafes = std::vector<std::int32_t>{9};  // a single list, after two null ones of its type
  for (const SaveData& record : records) {
    for (const std::string& library : {kLibrary, std::string("Tarnwick.Game, Version=2.1.0.0")}) {
      const SaveDataDecodeResult decoded = DecodeSaveData(EncodeSaveData(record, library));
      ASSERT_TRUE(decoded.data) << decoded.error;
      EXPECT_EQ(*decoded.data, record) << SaveDataToJson(record);
    }
  }
}

// Assembles SaveData streams member by member, so tests can write them the ways BinaryFormatter (or a
// damaged file) might that our encoder never does.
class RecordStream {
 public:
  // The kind decides which fields bytes() uses. Kind 0 takes its data from value and its type from
  // primitive; the other members write a reference chosen by list, or a null record when list is
  // -1. Entries are filled by position in the constructor, so the field order matters.
  struct Member {
    std::string name;
    std::uint8_t kind;       // BinaryType: 0 primitive, 3 system class
    std::uint8_t primitive;  // for primitives
    std::string className;   // for classes
    Bytes value;             // primitives: the raw value
    int list = -1;           // classes: index into lists, -1 for null
  };
  // The size is kept apart from length so that a test can make the two disagree, or add spare
  // capacity. Nothing here checks items against length: a test that changes the length or the
  // element type must also resize items to length times the element width, or the records after
  // the array shift out of place.
  struct List {
    std::string className;
    std::uint8_t elementType;
    std::int32_t size;
    std::int32_t version = 0;
    std::int32_t length;  // _items length (capacity)
    Bytes items;
  };

  // Builds the full generic type name. For "System.Int32" and "mscorlib" it ends in
  // [[System.Int32, mscorlib]]; with an empty assembly the comma goes too, leaving
  // [[System.Int32]].
  static std::string listOf(const char* element, const std::string& assembly) {
    std::string name = std::string("System.Collections.Generic.List`1[[") + element;
    if (!assembly.empty()) name += ", " + assembly;
    return name + "]]";
  }

  // Fills the tables in the order of the calls below, which becomes the order of members in the
  // stream. A list that is present gets the next index in lists, and a null one gets -1 and takes
  // no slot. With unlockedPeelers and peeledFruitCounts both present, they are lists[0] and
  // lists[1], which the tests rely on when they edit lists by index.
  explicit RecordStream(const SaveData& data) {
    const std::string mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    auto int32 = [&](const char* name, std::int32_t v) {
      members.push_back({name, 0, 8, {}, StreamBuilder().i32(v).bytes});
    };
    auto boolean = [&](const char* name, bool v) { members.push_back({name, 0, 1, {}, {std::uint8_t(v)}}); };
    auto boolList = [&](const char* name, const std::optional<std::vector<bool>>& v) {
      // The index is read before the list itself is pushed, so it already names the slot that the
      // push below will fill.
      members.push_back({name, 3, 0, listOf("System.Boolean", mscorlib), {}, v ? int(lists.size()) : -1});
      if (v) {
        // Copying the iterator range widens the packed bits of vector<bool> to one byte per item,
        // 0 or 1, as the array record needs.
        Bytes items(v->begin(), v->end());
        lists.push_back({members.back().className, 1, std::int32_t(v->size()), 0, std::int32_t(v->size()), items});
      }
    };
    auto intList = [&](const char* name, const std::optional<std::vector<std::int32_t>>& v) {
      members.push_back({name, 3, 0, listOf("System.Int32", mscorlib), {}, v ? int(lists.size()) : -1});
      if (v) {
        StreamBuilder items;
        for (std::int32_t item : *v) items.i32(item);
        lists.push_back(
            {members.back().className, 8, std::int32_t(v->size()), 0, std::int32_t(v->size()), items.bytes});
      }
    };
    int32("level", data.level);
    boolean("soundOn", data.soundOn);
    boolean("vibOn", data.vibOn);
    int32("score", data.score);
    int32("gameCount", data.gameCount);
    boolean("firstInterShowed", data.firstInterShowed);
    boolean("firstVidStarted", data.firstVidStarted);
    boolean("firstVidFinished", data.firstVidFinished);
    int32("lastPeelerIndex", data.lastPeelerIndex);
    boolList("unlockedPeelers", data.unlockedPeelers);
    int32("coins", data.coins);
    int32("maxDays", data.maxDays);
    int32("reviveCount", data.reviveCount);
    int32("currentDays", data.currentDays);
    intList("peeledFruitCounts", data.peeledFruitCounts);
    intList("watchedAdsCount", data.watchedAdsCount);
    intList("unlockedCafes", data.unlockedCafes);
    int32("claimMultiplier", data.claimMultiplier);
    boolean("firstOpen", data.firstOpen);
    int32("lastCafeIndex", data.lastCafeIndex);
  }

  // Throws for an unknown name, so that a misspelled member in a test stops it instead of leaving
  // the stream unedited. The reference points into members and is no longer valid once an entry is
  // added or removed.
  Member& member(const std::string& name) {
    for (Member& m : members)
      if (m.name == name) return m;
    throw std::logic_error("no member " + name);
  }
  // Takes out the member alone. A list it referred to stays in lists, so the indexes held by the
  // other members remain right and the stream still contains that list with nothing pointing to
  // it. An unknown name changes nothing.
  void remove(const std::string& name) {
    std::erase_if(members, [&](const Member& m) { return m.name == name; });
  }

  // Writes the library, the root class with its member values, then the list objects, their arrays
  // and the end record. Object ids follow from position: the record is 1, the library 2, lists
  // start at 3 and arrays come straight after the lists. With four lists these get ids 3 to 6 and
  // their arrays 7 to 10. Member values thus refer forward to objects that come later in the
  // stream.
  Bytes bytes() const {
    StreamBuilder s;
    s.header(1).u8(12).i32(2).lps(libraryName, prefixBytes);
    s.u8(untyped ? 3 : 5).i32(1).lps(className, prefixBytes).i32(std::int32_t(members.size()));
    for (const Member& m : members) s.lps(m.name, prefixBytes);
    if (!untyped) {
      // The format wants the kinds of the whole class first and the details for each kind
      // afterwards, hence two passes over the same members.
      for (const Member& m : members) s.u8(m.kind);
      for (const Member& m : members) {
        if (m.kind == 0) s.u8(m.primitive);
        if (m.kind == 3) s.lps(m.className, prefixBytes);
      }
    }
    // Names the library by the id given to it in the first record; the two numbers have to stay
    // equal.
    s.i32(2);
    const std::int32_t firstList = 3;
    const std::int32_t firstArray = firstList + std::int32_t(lists.size());
    for (const Member& m : members) {
      if (m.kind == 0) {
        // Without member types in the class record, a primitive must announce its own type ahead
        // of its value, or a reader could not tell how many bytes to take.
        if (untyped) s.u8(8).u8(m.primitive);
        s.bytes.insert(s.bytes.end(), m.value.begin(), m.value.end());
      } else if (m.list < 0) {
        s.u8(10);
      } else {
        s.u8(9).i32(firstList + m.list);
      }
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const List& list = lists[i];
      const std::int32_t id = firstList + std::int32_t(i);
      // Zero means no earlier list of this class was found, which works because list ids start at
      // 3. The search stops at the first match, and that one was written in full since nothing
      // before it matched. For one bool list and two int lists, ids 3 and 4 are full records and 5
      // refers back to 4.
      std::int32_t metadata = 0;
      for (std::size_t j = 0; j < i && classWithIdForRepeats; ++j)
        if (lists[j].className == list.className && !metadata) metadata = firstList + std::int32_t(j);
      if (metadata) {
        s.u8(1).i32(id).i32(metadata);
      } else {
        s.u8(4).i32(id).lps(list.className, prefixBytes).i32(3);
        s.lps("_items", prefixBytes).lps("_size", prefixBytes).lps("_version", prefixBytes);
        // Describes the three fields just named: a primitive array followed by two plain
        // primitives, then the element type of the array and Int32 for both numbers.
        s.raw({7, 0, 0}).u8(list.elementType).u8(8).u8(8);
      }
      // The field values in declared order: a reference to the array, then the count in use and
      // the edit counter. This part is the same after a full class record and after a short one.
      s.u8(9).i32(firstArray + std::int32_t(i)).i32(list.size).i32(list.version);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
      // The array carries its capacity, not the count in use, so the slack behind the last item is
      // part of the stream.
      s.u8(15).i32(firstArray + std::int32_t(i)).i32(lists[i].length).u8(lists[i].elementType);
      s.bytes.insert(s.bytes.end(), lists[i].items.begin(), lists[i].items.end());
    }
    return s.end().bytes;
  }

  std::vector<Member> members;
  std::vector<List> lists;
  std::string libraryName = kLibrary;
  std::string className = kSaveDataClassName;
  // Passed along with every string written, so a nonzero value changes the length prefix of the
  // library, class and member names alike.
  int prefixBytes = 0;
  bool untyped = false;
  bool classWithIdForRepeats = true;
};

// Setting unlockedCafes to an empty list makes sure that the variants below include a list with no
// items, whatever the typical record has there.
SaveData withLists() {
  SaveData data = Testing::TypicalSaveRecord();
  data.unlockedCafes = std::vector<std::int32_t>{};
  return data;
}

TEST(SaveDataFormat, TheHelperStreamMatchesTheEncoderWhenWrittenPlainly) {
  // Guards the helper used below: untouched, it must produce a stream the decoder reads as the record.
  const SaveDataDecodeResult decoded = DecodeSaveData(RecordStream(withLists()).bytes());
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(*decoded.data, withLists());
}

// Each variant edits a fresh stream, so the edits do not add up. The decoder must give the same
// record in each case, which means none of these differences may leak into the values.
TEST(SaveDataFormat, AcceptsEveryValidWayOfWritingTheRecord) {
  struct Variant {
    const char* name;
    std::function<void(RecordStream&)> apply;
  };
  const std::vector<Variant> variants = {
      {"members in reverse order", [](RecordStream& s) { std::reverse(s.members.begin(), s.members.end()); }},
      {"another library", [](RecordStream& s) { s.libraryName = "Tarnwick, Version=3.0.0.0, Culture=neutral"; }},
      {"padded length prefixes", [](RecordStream& s) { s.prefixBytes = 5; }},
      {"class records without member types", [](RecordStream& s) { s.untyped = true; }},
      {"full class record for every list", [](RecordStream& s) { s.classWithIdForRepeats = false; }},
      {"short mscorlib name",
       [](RecordStream& s) {
         // Changes the name in the list records alone; the member types in the root class keep the
         // long mscorlib name. The decoder therefore has to accept two spellings for one list
         // within the same stream.
         for (auto& list : s.lists)
           list.className = RecordStream::listOf(list.elementType == 1 ? "System.Boolean" : "System.Int32", "mscorlib");
       }},
      {"element types without assembly",
       [](RecordStream& s) {
         for (auto& list : s.lists)
           list.className = RecordStream::listOf(list.elementType == 1 ? "System.Boolean" : "System.Int32", "");
       }},
      {"core library spelling",
       [](RecordStream& s) {
         for (auto& list : s.lists)
           list.className = RecordStream::listOf(list.elementType == 1 ? "System.Boolean" : "System.Int32",
                                                 "System.Private.CoreLib, Version=8.0.0.0, Culture=neutral");
       }},
      {"spare capacity and edits counted",
       [](RecordStream& s) {
         for (auto& list : s.lists) {
           const std::size_t width = list.elementType == 1 ? 1 : 4;
           // An int list of 8 items becomes an array of 19, or 76 bytes, while its size stays 8.
           // An empty list gets three slots of pure junk. Resizing keeps the real items in front,
           // so reading past the size would show up as extra values.
           list.length = list.size * 2 + 3;
           list.items.resize(std::size_t(list.length) * width, 0x5A);  // slack holds junk: must be ignored
           list.version = 17;
         }
       }},
  };
  for (const Variant& variant : variants) {
    RecordStream stream(withLists());
    variant.apply(stream);
    const SaveDataDecodeResult decoded = DecodeSaveData(stream.bytes());
    ASSERT_TRUE(decoded.data) << variant.name << ": " << decoded.error;
    EXPECT_EQ(*decoded.data, withLists()) << variant.name;
  }
}

TEST(SaveDataFormat, MissingMembersKeepInitialValuesAndUnknownOnesAreIgnored) {
  SaveData written = withLists();
  // Both values differ from the initial ones, true and 1. If they were equal, the test could not
  // tell a member left at its initial value from one that was read.
  written.vibOn = false;
  written.claimMultiplier = 5;
  RecordStream stream(written);
  stream.remove("vibOn");
  stream.remove("claimMultiplier");
  // The list object stays in the stream without a reference, and the result must still be null
  // rather than the empty list.
  stream.remove("unlockedCafes");
  stream.members.push_back({"addedInAFutureBuild", 0, 8, {}, StreamBuilder().i32(99).bytes});
  const SaveDataDecodeResult decoded = DecodeSaveData(stream.bytes());
  ASSERT_TRUE(decoded.data) << decoded.error;
  SaveData expected = written;
  expected.vibOn = true;
  expected.claimMultiplier = 1;
  expected.unlockedCafes.reset();
  EXPECT_EQ(*decoded.data, expected);
}

// Matching the reason as well as the refusal shows that the intended check fired. The edits
// therefore keep the stream well formed where they can: a changed type comes with a value of the
// matching width, so that parsing gets as far as the type check.
TEST(SaveDataFormat, RefusesMembersOfTheWrongType) {
  struct Variant {
    const char* name;
    std::function<void(RecordStream&)> apply;
    const char* reason;
  };
  // In the case of the bool list holding ints, the root class still declares a bool list and only
  // the list object differs, so the object's own class has to be checked. The size case turns 8
  // items into a count of 9, hence the number in its expected reason.
  const std::vector<Variant> variants = {
      {"level as Int64",
       [](RecordStream& s) {
         auto& m = s.member("level");
         m.primitive = 9;
         m.value = StreamBuilder().i64(37).bytes;
       },
       "level should be an Int32"},
      {"soundOn as Int32",
       [](RecordStream& s) {
         auto& m = s.member("soundOn");
         m.primitive = 8;
         m.value = StreamBuilder().i32(1).bytes;
       },
       "soundOn should be a Boolean"},
      {"bool list holding ints", [](RecordStream& s) { s.lists[0] = s.lists[1]; },
       "unlockedPeelers should be a List<System.Boolean>"},
      {"int list over a bool array",
       [](RecordStream& s) {
         s.lists[1].elementType = 1;
         // One byte per item now matches the new element type, so the array parses and only its
         // type is wrong for the list.
         s.lists[1].items.resize(std::size_t(s.lists[1].length));
       },
       "peeledFruitCounts._items should be a System.Int32[]"},
      {"size beyond the items", [](RecordStream& s) { s.lists[1].size = s.lists[1].length + 1; }, "_size is 9"},
      {"negative size", [](RecordStream& s) { s.lists[2].size = -1; }, "_size is -1"},
      {"some other class", [](RecordStream& s) { s.className = "Tarnwick.Views.GameController+Settings"; },
       "not a Tarnwick.Views.GameController+SaveData"},
      {"list of another type",
       [](RecordStream& s) {
         s.lists[1].className = "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib]]";
         s.classWithIdForRepeats = false;
       },
       "peeledFruitCounts should be a List<System.Int32>"},
  };
  for (const Variant& variant : variants) {
    RecordStream stream(withLists());
    variant.apply(stream);
    const SaveDataDecodeResult decoded = DecodeSaveData(stream.bytes());
    EXPECT_FALSE(decoded.data) << variant.name;
    EXPECT_NE(decoded.error.find(variant.reason), std::string::npos) << variant.name << ": " << decoded.error;
  }
}

TEST(SaveDataFormat, RefusesStreamsThatAreNotTheRecord) {
  // A well-formed stream whose root object is a string, so the refusal comes from the kind of root
  // and not from parsing.
  const Bytes stringRoot = StreamBuilder().header(1).u8(6).i32(1).lps("hello").end().bytes;
  EXPECT_NE(DecodeSaveData(stringRoot).error.find("not a class"), std::string::npos);
  const Bytes text = {'{', '"', 'l', 'e', 'v', 'e', 'l', '"', ':', '1', '}'};
  EXPECT_NE(DecodeSaveData(text).error.find("malformed stream"), std::string::npos);
  EXPECT_FALSE(DecodeSaveData(Bytes{}).data);

  // The reason ends up in the log: a hostile class name must not flood or garble it.
  RecordStream stream(SaveData{});
  stream.className = std::string(5000, 'A') + "\n\x1b[2J";
  const std::string error = DecodeSaveData(stream.bytes()).error;
  EXPECT_NE(error.find("AAAA"), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
  EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos);
}

TEST(SaveDataFormat, EveryTruncationIsRefused) {
  const Bytes bytes = EncodeSaveData(Testing::TypicalSaveRecord(), kLibrary);
  // Runs from an empty input up to one byte short of the whole. That last length lacks just the
  // end record, so a decoder satisfied with having seen every member would fail here.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const SaveDataDecodeResult decoded = DecodeSaveData(std::span(bytes.data(), length));
    EXPECT_FALSE(decoded.data) << "accepted a file cut at " << length;
    EXPECT_FALSE(decoded.error.empty());
  }
}

// .NET's BinaryFormatter stops at the end record and never looks further; what a writer leaves when it
// reuses a longer file must not cost the player the record in front of it.
TEST(SaveDataFormat, ReadsUpToTheEndRecordAndLeavesTrailingBytesOut) {
  const Bytes record = EncodeSaveData(Testing::TypicalSaveRecord(), kLibrary);
  // The longer library name makes this stream differ in layout from the one in front; the tail
  // taken from it starts in the middle of a record.
  const Bytes longer = EncodeSaveData(mixedRecord(), kLibrary + ", and a longer name");
  struct Tail {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Tail> tails = {
      {"one zero byte", {0}},
      {"a few bytes of noise", {0x5A, 0xFF, 0x00, 0x13, 0x37}},
      {"another end record", {0x0B}},
      {"the rest of an older, longer file", Bytes(longer.begin() + 100, longer.end())},
      {"a whole second record", samples::kMixedRecord},
  };
  for (const Tail& tail : tails) {
    Bytes bytes = record;
    bytes.insert(bytes.end(), tail.bytes.begin(), tail.bytes.end());
    const SaveDataDecodeResult decoded = DecodeSaveData(bytes);
    ASSERT_TRUE(decoded.data) << tail.name << ": " << decoded.error;
    EXPECT_EQ(*decoded.data, Testing::TypicalSaveRecord()) << tail.name;
    // The count covers exactly what follows the end record, for example 5 for the noise, since the
    // caller may report it.
    EXPECT_EQ(decoded.trailingBytes, tail.bytes.size()) << tail.name;
  }
  EXPECT_EQ(DecodeSaveData(record).trailingBytes, 0u);

  // Only what follows the end record is let off: a record cut before its end is still refused, with
  // or without bytes after the cut.
  Bytes cut(record.begin(), record.end() - 1);
  EXPECT_FALSE(DecodeSaveData(cut).data);
  // The zeros now stand where the end record belongs. They must be read as a bad record, not
  // passed over as a tail.
  cut.insert(cut.end(), {0x00, 0x00, 0x00});
  EXPECT_FALSE(DecodeSaveData(cut).data);
}

TEST(SaveDataFormat, RandomDamageIsRefusedOrYieldsAConsistentRecord) {
  const Bytes original = EncodeSaveData(Testing::TypicalSaveRecord(), kLibrary);
  // A fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::mt19937 random(77);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes = original;
    const int edits = 1 + static_cast<int>(random() % 3);
    // The XOR value lies between 1 and 255, so one edit does change its byte. Two edits may still
    // hit the same byte and cancel out, which is why an accepted record is not required to differ
    // from the original.
    for (int e = 0; e < edits; ++e) bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    const SaveDataDecodeResult decoded = DecodeSaveData(bytes);
    if (!decoded.data) {
      EXPECT_FALSE(decoded.error.empty());
      ++refused;
      continue;
    }
    // Damage that still parses (a flipped value, a renamed member) must give a record that writes and reads
    // back as itself.
    const SaveDataDecodeResult again = DecodeSaveData(EncodeSaveData(*decoded.data, kLibrary));
    ASSERT_TRUE(again.data) << again.error;
    EXPECT_EQ(*again.data, *decoded.data);
  }
  // Guards the test itself: a decoder that accepted nearly everything would pass the loop above
  // without this lower limit.
  EXPECT_GT(refused, 1000);
}

TEST(SaveDataFormat, JsonDumpShowsEveryFieldInFileOrder) {
  SaveData data = Testing::TypicalSaveRecord();
  data.watchedAdsCount.reset();
  // The ordered variant keeps keys as they appear in the text; plain nlohmann::json would sort
  // them and hide a wrong order.
  const auto json = nlohmann::ordered_json::parse(SaveDataToJson(data));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  const std::vector<std::string> expected = {"level",
                                             "soundOn",
                                             "vibOn",
                                             "score",
                                             "gameCount",
                                             "firstInterShowed",
                                             "firstVidStarted",
                                             "firstVidFinished",
                                             "lastPeelerIndex",
                                             "unlockedPeelers",
                                             "coins",
                                             "maxDays",
                                             "reviveCount",
                                             "currentDays",
                                             "peeledFruitCounts",
                                             "watchedAdsCount",
                                             "unlockedCafes",
                                             "claimMultiplier",
                                             "firstOpen",
                                             "lastCafeIndex"};
  // One comparison catches a missing key, an extra one and a wrong order. The list reset above
  // must still have its key, with null as its value.
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(json["level"], 37);
  EXPECT_EQ(json["soundOn"], true);
  EXPECT_EQ(json["unlockedPeelers"].size(), 12u);
  EXPECT_EQ(json["unlockedPeelers"][2], false);
  EXPECT_EQ(json["peeledFruitCounts"], nlohmann::ordered_json::parse("[120,88,43,17,9,4,0,1]"));
  EXPECT_TRUE(json["watchedAdsCount"].is_null());
  EXPECT_EQ(json["claimMultiplier"], 3);
}

}  // namespace
}  // namespace Tarnwick::Views
