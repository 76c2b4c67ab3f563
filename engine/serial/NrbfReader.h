// Parses a .NET binary serialization stream (MS-NRBF, as BinaryFormatter writes it) into a Graph.
// Input is untrusted: every length is checked against the bytes left before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serial/NrbfGraph.h"

namespace eng::nrbf {

struct ReadLimits {
  std::size_t maxObjects = 1u << 16;
  // Nesting of records written inline inside other records (value types, strings, arrays of them).
  std::size_t maxDepth = 32;
  // Class member values plus array elements over the whole stream. Null runs let a few bytes stand for many
  // elements, so this, not the input size, is what bounds memory.
  std::size_t maxValues = 1u << 20;
  // BinaryFormatter writes object cycles for cyclic graphs; data files that are trees or DAGs can refuse them.
  bool allowCycles = false;
  // BinaryFormatter stops reading at the MessageEnd record, so a stream it accepts may be followed by
  // anything (what a writer leaves when it reuses a longer file). Strict by default.
  bool allowTrailingBytes = false;
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // why the stream was refused, with the byte offset; empty on success
  // Bytes after the MessageEnd record, left unread; only ever non-zero with allowTrailingBytes.
  std::size_t trailingBytes = 0;
};

ReadResult readGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace eng::nrbf
