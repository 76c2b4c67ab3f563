// SaveData in the byte layout .NET's BinaryFormatter gives it, so save files move freely between this
// build and the .NET one; plus a JSON view of the record for support tooling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/SaveData.h"

namespace Tarnwick::Views {

inline constexpr const char* kSaveDataClassName = "Tarnwick.Views.GameController+SaveData";

// Exactly the bytes BinaryFormatter writes for `data` when SaveData lives in the assembly `libraryName`
// (its full name, e.g. "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"), with
// each list built from its contents: _items as long as the list, _version 0, and empty lists of one element
// type sharing a single empty array, as .NET's List<T> shares its static empty array.
std::vector<std::uint8_t> EncodeSaveData(const SaveData& data, const std::string& libraryName);

struct SaveDataDecodeResult {
  std::optional<SaveData> data;
  std::string error;              // empty on success
  std::size_t trailingBytes = 0;  // bytes after the stream's end record, left out of the record
};

// Accepts any BinaryFormatter stream of the record: members found by name in any order, any library name,
// list capacity and _version ignored. A member the stream lacks keeps SaveData's initial value (a list
// stays null); a member of the wrong type, or any malformed stream, is refused with the reason. As .NET
// does, reading stops at the stream's end record: bytes after it are counted and otherwise ignored.
SaveDataDecodeResult DecodeSaveData(std::span<const std::uint8_t> bytes);

// Pretty-printed, fields in file order, null lists as null.
std::string SaveDataToJson(const SaveData& data);

}  // namespace Tarnwick::Views
