/*
 * Checks that Padded gives a text of exactly the asked width, cutting or adding blanks at the
 * right, and that Call9 does the same for nine columns; widths of zero or less give an empty text.
 */
#include "shared/text/padded.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textutil::Call9;
using textutil::Padded;

TEST(Padded, CutsOrBlankPadsToTheWidth) {
  EXPECT_EQ(Padded("KB8", 6), "KB8   ");
  EXPECT_EQ(Padded("KB8MSG-15", 6), "KB8MSG");
  EXPECT_EQ(Padded("", 3), "   ");
  EXPECT_EQ(Padded("ABC", 0), "");
  EXPECT_EQ(Padded("ABC", -2), "");
}

TEST(Padded, ACallSignTakesNineColumns) {
  EXPECT_EQ(Call9("KB8MSG"), "KB8MSG   ");
  EXPECT_EQ(Call9("KB8MSG-15"), "KB8MSG-15");
  EXPECT_EQ(Call9("KB8MSG-150"), "KB8MSG-15");
  EXPECT_EQ(Call9(""), std::string(9, ' '));
}

}  // namespace
