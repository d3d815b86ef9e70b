#include "views/basic_view.h"

#include <gtest/gtest.h>

#include "support/tape_builder.h"

namespace {

TEST(AreaAt, ForwardAndReversedMemory) {
  const Bytes data(100);
  const TMemoryImage forward{data.data(), 100, 23755, false};
  EXPECT_EQ(AreaAt(forward, 23755).Index, 0);
  EXPECT_EQ(AreaAt(forward, 23755).Count, 100);
  EXPECT_EQ(AreaAt(forward, 23805).Index, 50);
  EXPECT_EQ(AreaAt(forward, 23805).Count, 50);
  EXPECT_LE(AreaAt(forward, 23855).Count, 0);
  EXPECT_LE(AreaAt(forward, 23754).Count, 0);  // wraps to the far end of memory

  // Memory ends at 65535: the count stops there even when the data goes on.
  const TMemoryImage high{data.data(), 100, 65500, false};
  EXPECT_EQ(AreaAt(high, 65530).Index, 30);
  EXPECT_EQ(AreaAt(high, 65530).Count, 6);

  // Loaded downwards from 23854: data[0] lies at 23755.
  const TMemoryImage reversed{data.data(), 100, 23854, true};
  EXPECT_EQ(AreaAt(reversed, 23755).Index, 0);
  EXPECT_EQ(AreaAt(reversed, 23755).Count, 100);
  EXPECT_EQ(AreaAt(reversed, 23854).Index, 99);
  EXPECT_EQ(AreaAt(reversed, 23854).Count, 1);
  EXPECT_LE(AreaAt(reversed, 23754).Count, 0);
  EXPECT_LE(AreaAt(reversed, 23855).Count, 0);
}

TEST(BasicViewLines, ProgramRuleAndVariables) {
  // 10 PRINT, then the variable a=7 at 23755 + 7.
  const Bytes data = {0, 10, 2, 0, 0xF5, 13, 0x80, 0x61, 0, 0, 7, 0, 0, 0x80};
  const TMemoryImage memory{data.data(), int64_t(data.size()), 23755, false};
  const std::vector<std::string> expected = {"  10 PRINT ", std::string(91, '='), "Variables:", "a=7"};
  EXPECT_EQ(BasicViewLines(memory, 23755, 23762, {}), expected);

  const std::vector<std::string> none = {"  10 PRINT ", std::string(91, '='), "Variables:", "none"};
  EXPECT_EQ(BasicViewLines(memory, 23755, 23761, {}), none);  // the end marker
  EXPECT_EQ(BasicViewLines(memory, 23755, 40000, {}), none);  // outside the data
}

}  // namespace
