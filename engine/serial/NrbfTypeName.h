// Splits the .NET type names that class records carry, such as
// "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, ...]]", into their parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::nrbf {

struct TypeName {
  std::string name;  // namespace-qualified, without generic arguments: "System.Collections.Generic.List`1"
  std::vector<TypeName> genericArguments;
  std::string suffix;    // array, pointer and by-ref decorations as written: "[]", "[,]", "*"
  std::string assembly;  // as written, trimmed; empty when the name carries none

  // "mscorlib" out of "mscorlib, Version=4.0.0.0, Culture=neutral, ...".
  std::string_view assemblySimpleName() const;
};

// nullopt for text that is not a well-formed type name (or nests generics absurdly deep).
std::optional<TypeName> parseTypeName(std::string_view text);

}  // namespace eng::nrbf
