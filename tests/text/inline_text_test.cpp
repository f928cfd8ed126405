#include "shared/text/inline_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textutil::InlineText;

// Every length up to past the capacity, into a text that held something
// longer before: the characters copied are exactly the text's, cut at N.
TEST(InlineText, HoldsEveryLengthExactlyAndCutsAtItsCapacity) {
  std::string source;
  for (int i = 0; i < 200; ++i) source += static_cast<char>('!' + i % 90);
  for (std::size_t length = 0; length <= 160; ++length) {
    const std::string text = source.substr(0, length);
    InlineText<6> head(std::string(40, '#'));
    head = text;
    EXPECT_EQ(head.view(), text.substr(0, 6)) << length;
    InlineText<40> mid(std::string(40, '#'));
    mid = text;
    EXPECT_EQ(mid.view(), text.substr(0, 40)) << length;
    InlineText<144> label(std::string(144, '#'));
    label = text;
    EXPECT_EQ(label.view(), text.substr(0, 144)) << length;
    label += "xyz";
    EXPECT_EQ(label.view(), (text + "xyz").substr(0, 144)) << length;
  }
}

TEST(InlineText, ResizesWithAFillAndComparesAsText) {
  InlineText<9> call("KB1ABC");
  call.resize(9);
  EXPECT_EQ(call, "KB1ABC   ");
  call.resize(3);
  EXPECT_EQ(call, "KB1");
  EXPECT_TRUE(call.starts_with("KB"));
  EXPECT_EQ(call + "-9", "KB1-9");
  EXPECT_TRUE(InlineText<4>().empty());
}

}  // namespace
