// Where and why a text is not JSON, in words a designer can act on: the line and column the parser
// stopped at and its reason, never a long quote of what it read.
#pragma once

#include <string>
#include <string_view>

namespace eng::content {

// For a text nlohmann's parser refuses: "line L, column C: reason". Lines and columns count from 1;
// columns count bytes. A text that parses gives "".
std::string describeJsonError(std::string_view text);

}  // namespace eng::content
