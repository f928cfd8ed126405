/*
 * Checks helpers that read numbers from text, round them, search and cut texts, and convert case
 * and byte codes. Where the inputs are a plain list, a struct row carries the input with its
 * expected result, and a parameterised test runs once per row. Limits, generated inputs and
 * comparisons between two forms of a helper have tests of their own. The tests share no state, so
 * they can run in any order. Much of the checking is at the edges: empty texts, positions outside
 * the text, and values beyond the int range.
 */
#include "shared/text/basic.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <random>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace textutil;

struct ValCase {
  const char* text;
  double value;
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

// This comparison allows a few units in the last place; the random test further down is the one
// that demands exact bits. The quotes in the message make blanks visible.
TEST_P(ValTest, ReadsTheNumberAtTheFront) {
  EXPECT_DOUBLE_EQ(Val(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Reading stops at the first character that cannot continue the number, and a text with no number
// gives 0. D marks an exponent just as E does, so "2d-1Z" is 2*10^-1 = 0.2, and an exponent
// without digits is dropped: "3E+" is 3. Hex of up to 16 bits is signed, so &HFFFF is 65535-65536
// = -1, while &H10000 stays 65536.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    ::testing::Values(ValCase{"", 0}, ValCase{"   ", 0}, ValCase{"42", 42}, ValCase{"  42", 42},
                      ValCase{"\t7", 7}, ValCase{"-3.5", -3.5}, ValCase{"+2", 2},
                      ValCase{".5", 0.5}, ValCase{"-.25", -0.25}, ValCase{"5.", 5}, ValCase{".", 0},
                      ValCase{"-", 0}, ValCase{"1.5E3", 1500}, ValCase{"1.5e-2", 0.015},
                      ValCase{"2D2", 200}, ValCase{"2d+1", 20}, ValCase{"3E", 3}, ValCase{"3E+", 3},
                      ValCase{"12AB", 12}, ValCase{"4125.37N", 4125.37}, ValCase{"1.2.3", 1.2},
                      ValCase{"1 2", 1}, ValCase{"ABC", 0}, ValCase{"--5", 0}, ValCase{"&H1F", 31},
                      ValCase{"&hff", 255}, ValCase{"&HFFFF", -1}, ValCase{"&H7FFF", 32767},
                      ValCase{"&H10000", 65536}, ValCase{"&HG", 0}, ValCase{"&", 0},
                      ValCase{"007", 7}, ValCase{"-2D2", -200}, ValCase{"+1.5e1x", 15},
                      ValCase{"-5.", -5}, ValCase{"1D", 1}, ValCase{"+.", 0}, ValCase{"-1e-", -1},
                      ValCase{"2d-1Z", 0.2}));

TEST(Val, HugeExponentsDoNotCrash) {
  EXPECT_TRUE(std::isinf(Val("1E99999")));
  EXPECT_EQ(Val("1E-99999"), 0);
  // The 400 digits alone exceed the largest double, about 1.8E308, though the whole value is near
  // 1.11. Digits and exponent therefore have to be weighed together.
  EXPECT_DOUBLE_EQ(Val(std::string(400, '1') + "E-399"), 1.1111111111111111);
}

// Short decimals are read without from_chars; every one must still give the
// very double from_chars gives, bit for bit (a map point moves otherwise).
TEST(Val, ShortDecimalsGiveExactlyTheDoubleFromCharsGives) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937_64 random(26);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 16);
    std::string text = random() % 4 == 0 ? "-" : "";
    // The range is -1 to digits, and both ends mean no point because d never reaches them. With 3
    // digits, 0 gives a form like ".123", 2 gives "12.3", and -1 or 3 gives "123".
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double value = Val(text);
    // Comparing bytes also tells -0 from 0, which == would not; the text "-0" can come up here.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
  }
}

struct RoundCase {
  double x;
  double int_value;
  double fix_value;
  int cint_value;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, IntFloorsFixTruncatesCintRoundsHalfToEven) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(Int(c.x), c.int_value) << c.x;
  EXPECT_EQ(Fix(c.x), c.fix_value) << c.x;
  EXPECT_EQ(Cint(c.x), c.cint_value) << c.x;
}

// The negative halves separate the three: -2.5 floors to -3, truncates to -2 and rounds to the
// even -2, while -3.5 rounds to -4. A negative zero from Fix(-0.4) would still equal the expected
// 0.
INSTANTIATE_TEST_SUITE_P(Values, RoundTest,
                         ::testing::Values(RoundCase{2.5, 2, 2, 2}, RoundCase{3.5, 3, 3, 4},
                                           RoundCase{-2.5, -3, -2, -2}, RoundCase{-3.5, -4, -3, -4},
                                           RoundCase{2.4, 2, 2, 2}, RoundCase{2.6, 2, 2, 3},
                                           RoundCase{-0.4, -1, 0, 0}, RoundCase{-1.6, -2, -1, -2},
                                           RoundCase{7, 7, 7, 7}, RoundCase{0.5, 0, 0, 0},
                                           RoundCase{1.5, 1, 1, 2}));

// Casting a double outside the int range, or not-a-number, to int is undefined in C++, so these
// values must be caught before any cast.
TEST(Cint, SaturatesOutsideTheIntRangeAndTakesNanAsZero) {
  EXPECT_EQ(Cint(1e12), INT_MAX);
  EXPECT_EQ(Cint(-1e12), INT_MIN);
  EXPECT_EQ(Cint(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(Cint(std::nan("")), 0);
}

TEST(FixIntAndFloorInt, CutAndFloorLikeTheCastAndSaturateOutsideTheIntRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    int fix_value;
    int floor_value;
  } cases[] = {{2.7, 2, 2},          {-2.7, -2, -3},        {0, 0, 0},
               {-0.5, 0, -1},        {2147483647.5, INT_MAX, INT_MAX},
               {-2147483648.5, INT_MIN, INT_MIN},          {9e99, INT_MAX, INT_MAX},
               {-1e40, INT_MIN, INT_MIN},                  {kInf, INT_MAX, INT_MAX},
               {-kInf, INT_MIN, INT_MIN},                  {std::nan(""), 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(FixInt(c.x), c.fix_value) << c.x;
    EXPECT_EQ(FloorInt(c.x), c.floor_value) << c.x;
  }
}

struct InstrCase {
  int start;
  const char* haystack;
  const char* needle;
  int position;
};

class InstrTest : public ::testing::TestWithParam<InstrCase> {};

TEST_P(InstrTest, FindsOneBasedPositions) {
  const InstrCase& c = GetParam();
  EXPECT_EQ(Instr(c.start, c.haystack, c.needle), c.position)
      << c.start << " '" << c.haystack << "' '" << c.needle << "'";
}

// A start below 1 counts as 1. An empty needle is found at the start itself, up to one past the
// end: in "ABC" start 4 gives 4 and start 5 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Searches, InstrTest,
    ::testing::Values(InstrCase{1, "N0CALL>KIVU", ">", 7}, InstrCase{1, "ABCABC", "BC", 2},
                      InstrCase{3, "ABCABC", "BC", 5}, InstrCase{6, "ABCABC", "BC", 0},
                      InstrCase{1, "ABC", "X", 0}, InstrCase{1, "", "X", 0},
                      InstrCase{4, "ABC", "", 4}, InstrCase{5, "ABC", "", 0},
                      InstrCase{2, "ABC", "", 2}, InstrCase{1, "", "", 1},
                      InstrCase{9, "ABC", "C", 0}, InstrCase{0, "ABC", "A", 1},
                      InstrCase{1, "AB", "ABC", 0}, InstrCase{INT_MAX, "ABC", "", 0}));

TEST(Instr, WithoutStartSearchesFromTheFirstCharacter) { EXPECT_EQ(Instr("WX:BLN1", "BLN"), 4); }

TEST(Substrings, MidLeftRightStayInsideTheText) {
  EXPECT_EQ(Mid("N0CALL-9", 3, 4), "CALL");
  EXPECT_EQ(Mid("N0CALL-9", 7), "-9");
  EXPECT_EQ(Mid("ABC", 3, 10), "C");
  EXPECT_EQ(Mid("ABC", 4), "");
  EXPECT_EQ(Mid("ABC", 9, 2), "");
  // A start below 1 moves up to 1 without shortening the length, so two characters still come
  // back.
  EXPECT_EQ(Mid("ABC", 0, 2), "AB");
  EXPECT_EQ(Mid("ABC", 2, -1), "");
  // Adding start and length as ints would overflow here.
  EXPECT_EQ(Mid("ABC", INT_MAX, INT_MAX), "");
  EXPECT_EQ(Left("ABC", 2), "AB");
  EXPECT_EQ(Left("ABC", 9), "ABC");
  EXPECT_EQ(Left("ABC", -1), "");
  EXPECT_EQ(Right("ABC", 2), "BC");
  EXPECT_EQ(Right("ABC", 9), "ABC");
  EXPECT_EQ(Right("ABC", -1), "");
}

// The view forms give the same parts as the copying ones, pointing into the text.
TEST(Substrings, ViewFormsGiveTheSamePartsInsideTheText) {
  const std::string text = "N0CALL-9";
  const std::string_view whole(text);
  // The text has 8 characters, so 8 and 9 are its last position and the one just past it.
  for (int start : {INT_MIN, -1, 0, 1, 3, 8, 9, 20, INT_MAX}) {
    for (int length : {INT_MIN, -1, 0, 1, 4, 8, 9, INT_MAX}) {
      const std::string_view part = MidView(text, start, length);
      EXPECT_EQ(part, Mid(text, start, length)) << start << " " << length;
      // The pointer check would catch a view into a temporary copy. Empty views are left out, as
      // they need not point into the text.
      if (!part.empty()) EXPECT_TRUE(part.data() >= whole.data() && part.data() + part.size() <= whole.data() + 8);
    }
    EXPECT_EQ(MidView(text, start), Mid(text, start)) << start;
    EXPECT_EQ(LeftView(text, start), Left(text, start)) << start;
    EXPECT_EQ(RightView(text, start), Right(text, start)) << start;
  }
  for (const char* t : {"", "   ", "  A B  ", "AB"}) EXPECT_EQ(RtrimView(t), Rtrim(t)) << '"' << t << '"';
}

TEST(Texts, CaseAndBlanks) {
  // The byte \xe9 must come through unchanged: only the plain a to z are raised.
  EXPECT_EQ(Ucase("n0call-9 \xe9"), "N0CALL-9 \xe9");
  EXPECT_EQ(Lcase("MAPS\\USA.MAP"), "maps\\usa.map");
  EXPECT_EQ(Ltrim("  A B  "), "A B  ");
  EXPECT_EQ(Rtrim("  A B  "), "  A B");
  EXPECT_EQ(Trim("  A B  "), "A B");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(-2), "");
  EXPECT_EQ(StringOf(4, '-'), "----");
}

TEST(Texts, ChrAndAscWorkOnBytes) {
  EXPECT_EQ(Chr(65), "A");
  EXPECT_EQ(Chr(248), "\xf8");
  // Written with a count because a "\0" literal would turn into an empty string.
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Asc("A"), 65);
  // Where char is signed this byte is -8, so the code must be taken as unsigned.
  EXPECT_EQ(Asc("\xf8"), 248);
  EXPECT_EQ(Asc(""), 0);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(Asc(Chr(code)), code);
}

}  // namespace
