/*
 * Checks a fixed-width text record whose columns count from 1. Building and assigning fill the
 * record with blanks or cut the text to fit, and reads and writes by column range are clipped to
 * the record. The trimmed forms are tested with the last character at every place in several
 * widths. A final test uses the record in a constant expression.
 */
#include "shared/text/record.h"

#include <gtest/gtest.h>

#include <utility>

#include <climits>

namespace {

using textutil::Record;

TEST(Record, HoldsExactlyNCharactersBlankFilled) {
  EXPECT_EQ(Record<5>().text(), "     ");
  EXPECT_EQ(Record<5>("AB").text(), "AB   ");
  EXPECT_EQ(Record<5>("ABCDEFG").text(), "ABCDE");
  EXPECT_TRUE(Record<5>().blank());
  EXPECT_FALSE(Record<5>("    x").blank());
}

TEST(Record, ReadsColumnsOneBased) {
  const Record<80> rec("N0CALL-9 *K0123456");
  EXPECT_EQ(rec.col(1), 'N');
  EXPECT_EQ(rec.col(10), '*');
  EXPECT_EQ(rec.cols(1, 9), "N0CALL-9 ");
  EXPECT_EQ(rec.cols(12, 18), "0123456");
  EXPECT_EQ(rec.cols(19, 26), "        ");
}

// A single column outside reads as a blank, but a range is cut to its inside part, so it can come
// back shorter than asked or empty.
TEST(Record, ReadsOutsideTheRecordGiveBlanksOrOnlyTheInsidePart) {
  const Record<4> rec("ABCD");
  EXPECT_EQ(rec.col(0), ' ');
  EXPECT_EQ(rec.col(5), ' ');
  EXPECT_EQ(rec.col(INT_MIN), ' ');
  EXPECT_EQ(rec.cols(3, 9), "CD");
  EXPECT_EQ(rec.cols(-2, 2), "AB");
  EXPECT_EQ(rec.cols(5, 9), "");
  EXPECT_EQ(rec.cols(3, 2), "");
  EXPECT_EQ(rec.cols(INT_MIN, INT_MAX), "ABCD");
  // Naming std::pair once lets the plain braces after it convert to the same type.
  for (const auto& [first, last] : {std::pair{3, 9}, {-2, 2}, {5, 9}, {3, 2}, {INT_MIN, INT_MAX}, {2, 3}}) {
    EXPECT_EQ(rec.colsView(first, last), rec.cols(first, last)) << first << ".." << last;
  }
}

struct WriteCase {
  int first;
  int last;  // 0: the open form setCols(first, text)
  const char* text;
  const char* expected;
};

class RecordWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RecordWrite, NeverWritesOutsideTheRecord) {
  const WriteCase& c = GetParam();
  Record<6> rec("abcdef");
  // Because 0 selects the open form, the table cannot hold a closed range that ends at column 0.
  if (c.last == 0) {
    rec.setCols(c.first, c.text);
  } else {
    rec.setCols(c.first, c.last, c.text);
  }
  EXPECT_EQ(rec.text(), c.expected);
}

// The first character belongs to column first even when that lies outside: "XYZ" at -1 puts Z in
// column 1. The open form changes only the columns its text covers, while the closed form blanks
// the rest of its range, so "X" in 2 to 4 gives "aX  ef". A reversed range writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Spans, RecordWrite,
    ::testing::Values(WriteCase{2, 0, "XY", "aXYdef"}, WriteCase{5, 0, "XYZ", "abcdXY"},
                      WriteCase{-1, 0, "XYZ", "Zbcdef"}, WriteCase{7, 0, "XYZ", "abcdef"},
                      WriteCase{INT_MIN, 0, "XYZ", "abcdef"},
                      WriteCase{INT_MAX, 0, "XYZ", "abcdef"}, WriteCase{2, 4, "X", "aX  ef"},
                      WriteCase{2, 3, "WXYZ", "aWXdef"}, WriteCase{5, 9, "", "abcd  "},
                      WriteCase{0, 2, "XYZ", "YZcdef"}, WriteCase{4, 2, "XYZ", "abcdef"},
                      WriteCase{INT_MIN, INT_MAX, "", "      "}, WriteCase{-1, 3, "XYZ", "Z  def"},
                      WriteCase{INT_MIN, 3, "XYZ", "   def"}, WriteCase{3, 9, "XYZ", "abXYZ "}));

TEST(Record, SetColIgnoresColumnsOutside) {
  Record<3> rec("abc");
  rec.setCol(0, 'X');
  rec.setCol(4, 'X');
  rec.setCol(2, 'X');
  EXPECT_EQ(rec.text(), "aXc");
}

TEST(Record, TrimmedDropsOnlyTrailingBlanks) {
  EXPECT_EQ(Record<8>(" A B").trimmed(), " A B");
  EXPECT_EQ(Record<8>().trimmed(), "");
  EXPECT_EQ(Record<8>(" A B").trimmedView(), " A B");
  EXPECT_EQ(Record<8>().trimmedView(), "");
}

// The last character anywhere in records of several widths, blanks and
// others before it: the trimmed text ends exactly there.
template <std::size_t N>
void TrimsAtEveryPlace() {
  for (std::size_t last = 0; last < N; ++last) {
    std::string text(last + 1, ' ');
    // Every third place gets an x, leaving blanks inside the text that trimming must not stop at.
    for (std::size_t i = 0; i < last; i += 3) text[i] = 'x';
    // As a signed char \xff is below the blank, so a test for "greater than blank" would wrongly
    // trim it.
    text[last] = static_cast<char>(last % 2 == 0 ? '\xff' : '~');
    EXPECT_EQ(Record<N>(text).trimmedView().size(), last + 1) << N << " " << last;
    EXPECT_EQ(Record<N>(text).trimmed(), text) << N << " " << last;
  }
}

TEST(Record, TrimmedEndsAtTheLastCharacterWhereverItStands) {
  // 9 and 20 are not multiples of 8 while 16 and 80 are, so trimming in blocks would meet both
  // whole blocks and a remainder.
  TrimsAtEveryPlace<9>();
  TrimsAtEveryPlace<16>();
  TrimsAtEveryPlace<20>();
  TrimsAtEveryPlace<80>();
}

TEST(Record, AssignReplacesTheWholeText) {
  Record<4> rec("ABCD");
  rec.assign("x");
  EXPECT_EQ(rec.text(), "x   ");
}

TEST(Record, ComparesByText) {
  // Both sides are blank-filled to four characters, so blanks given at the end make no difference.
  EXPECT_EQ(Record<4>("AB"), Record<4>("AB  "));
  EXPECT_NE(Record<4>("AB"), Record<4>("AC"));
  EXPECT_LT(Record<4>("AB"), Record<4>("AC"));
}

TEST(Record, WorksAtCompileTime) {
  constexpr char kind = [] {
    Record<80> rec;
    rec.setCols(1, 9, "N0CALL");
    rec.setCol(11, '*');
    return rec.col(11);
  }();
  static_assert(kind == '*');
  // The record holds its characters and nothing else, with no length or terminating zero.
  static_assert(sizeof(Record<80>) == 80);
}

}  // namespace
