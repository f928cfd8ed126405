/*
 * Checks how floats are turned into text, from the bare number to the forms with blanks around it.
 * The main table pins down the digits and the choice between plain and exponent form. The later
 * tests add what StrText and PrintText put around those digits, and the words used for values that
 * are not finite.
 */
#include "shared/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NumberCase {
  float value;
  const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, PrintsSevenSignificantDigitsInTheShortestForm) {
  EXPECT_EQ(textutil::NumberText(GetParam().value), GetParam().text);
}

// Seven digits decide the form: 1234567 stays plain, while 12345678 becomes 1.234568E+07. The zero
// before the point is dropped, and negative zero prints as "0". The literal 9999999.5f is already
// 10000000 as a float, since floats of that size are whole numbers apart.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(
        NumberCase{39.5f, "39.5"}, NumberCase{-104.25f, "-104.25"}, NumberCase{0.5f, ".5"},
        NumberCase{-0.5f, "-.5"}, NumberCase{0.001f, ".001"}, NumberCase{1e-4f, "1E-04"},
        NumberCase{1234567.0f, "1234567"}, NumberCase{12345678.0f, "1.234568E+07"},
        NumberCase{10000000.0f, "1E+07"}, NumberCase{1e-5f, "1E-05"},
        NumberCase{1.0f / 3.0f, ".3333333"}, NumberCase{2.0f / 3.0f, ".6666667"},
        // The float nearest 1/30 is 0.0333333350718..., which rounds up in the 7th digit.
        NumberCase{1.0f / 30.0f, "3.333334E-02"}, NumberCase{0.03333333f, "3.333333E-02"},
        NumberCase{0.05f, ".05"},
        NumberCase{100.0f, "100"}, NumberCase{0.1f, ".1"}, NumberCase{39.0f, "39"},
        NumberCase{-104.0f, "-104"}, NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"},
        NumberCase{1000000.0f, "1000000"}, NumberCase{9999999.5f, "1E+07"},
        NumberCase{0.0012345f, ".0012345"}, NumberCase{0.00123456f, "1.23456E-03"},
        NumberCase{123.4567891f, "123.4568"}, NumberCase{-1e20f, "-1E+20"},
        NumberCase{3.4028235e38f, "3.402823E+38"}, NumberCase{1.4e-45f, "1.401298E-45"}));

// The blank stands where a minus sign would, so zero gets it too.
TEST(NumberText, StrTextLeadsNonNegativeValuesWithABlank) {
  EXPECT_EQ(textutil::StrText(39.5f), " 39.5");
  EXPECT_EQ(textutil::StrText(0.0f), " 0");
  EXPECT_EQ(textutil::StrText(-0.5f), "-.5");
}

TEST(NumberText, PrintTextAddsATrailingBlank) {
  EXPECT_EQ(textutil::PrintText(39.5f), " 39.5 ");
  EXPECT_EQ(textutil::PrintText(-104.25f), "-104.25 ");
}

TEST(NumberText, NonFiniteValuesPrintAsWords) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(textutil::NumberText(inf), "INF");
  EXPECT_EQ(textutil::NumberText(-inf), "-INF");
  EXPECT_EQ(textutil::NumberText(std::nanf("")), "NAN");
  EXPECT_EQ(textutil::StrText(std::nanf("")), " NAN");
}

}  // namespace
