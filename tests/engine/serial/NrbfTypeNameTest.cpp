#include <gtest/gtest.h>

#include "engine/serial/NrbfTypeName.h"

namespace eng::nrbf {
namespace {

TEST(NrbfTypeName, SplitsGenericArgumentsAndTheirAssemblies) {
  struct Case {
    const char* text;
    const char* name;
    const char* argument;
    const char* argumentAssembly;
  };
  const Case cases[] = {
      {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       "System.Collections.Generic.List`1", "System.Int32", "mscorlib"},
      {"System.Collections.Generic.List`1[[System.Boolean, mscorlib]]", "System.Collections.Generic.List`1",
       "System.Boolean", "mscorlib"},
      {"System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib, Version=8.0.0.0]]",
       "System.Collections.Generic.List`1", "System.Int32", "System.Private.CoreLib"},
      {"System.Collections.Generic.List`1[System.Int32]", "System.Collections.Generic.List`1", "System.Int32", ""},
      {"System.Collections.Generic.List`1[[ System.Int32 ,mscorlib ]]", "System.Collections.Generic.List`1",
       "System.Int32", "mscorlib"},
  };
  for (const Case& c : cases) {
    const auto type = parseTypeName(c.text);
    ASSERT_TRUE(type) << c.text;
    EXPECT_EQ(type->name, c.name);
    ASSERT_EQ(type->genericArguments.size(), 1u) << c.text;
    EXPECT_EQ(type->genericArguments[0].name, c.argument);
    EXPECT_EQ(type->genericArguments[0].assemblySimpleName(), c.argumentAssembly) << c.text;
    EXPECT_TRUE(type->suffix.empty());
    EXPECT_TRUE(type->assembly.empty());
  }
}

TEST(NrbfTypeName, HandlesNestingArraysAndTopLevelAssemblies) {
  const auto type = parseTypeName(
      "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Collections.Generic.List`1"
      "[[Game.Item[], Game]], mscorlib]][], Game.Data, Version=1.0.0.0");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->name, "System.Collections.Generic.Dictionary`2");
  EXPECT_EQ(type->suffix, "[]");
  EXPECT_EQ(type->assembly, "Game.Data, Version=1.0.0.0");
  EXPECT_EQ(type->assemblySimpleName(), "Game.Data");
  ASSERT_EQ(type->genericArguments.size(), 2u);
  EXPECT_EQ(type->genericArguments[0].name, "System.String");
  const auto& list = type->genericArguments[1];
  EXPECT_EQ(list.name, "System.Collections.Generic.List`1");
  ASSERT_EQ(list.genericArguments.size(), 1u);
  EXPECT_EQ(list.genericArguments[0].name, "Game.Item");
  EXPECT_EQ(list.genericArguments[0].suffix, "[]");
  EXPECT_EQ(list.genericArguments[0].assembly, "Game");

  const auto nested = parseTypeName("Tarnwick.Views.GameController+SaveData");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->name, "Tarnwick.Views.GameController+SaveData");
  EXPECT_TRUE(nested->genericArguments.empty());
  EXPECT_EQ(parseTypeName("Grid[,]")->suffix, "[,]");
}

TEST(NrbfTypeName, RefusesMalformedNames) {
  const char* bad[] = {
      "",
      "List`1[[System.Int32, mscorlib]",
      "List`1[[System.Int32, mscorlib]]]",
      "List`1[[, mscorlib]]",
      "List`1[[System.Int32, ]]",
      "List`1[]]",
      "List`1[[System.Int32]] trailing]",
      "Type, ",
      "Grid[,",
  };
  for (const char* text : bad) EXPECT_FALSE(parseTypeName(text)) << text;
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "G`1[[";
  EXPECT_FALSE(parseTypeName(deep + "X"));
}

}  // namespace
}  // namespace eng::nrbf
