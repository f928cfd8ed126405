// The PHG and DFS digits from the operator's answers, and where their text
// goes in the own record.
#include "kivu/decode/signal_report.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

TEST(SignalReportTest, PhgDigitsFromTheAnswers) {
  struct Case {
    const char* what;
    SignalAnswers answers;
    const char* text;
  };
  // Answers come as power, height, gain and direction. Power gives its square root (50 W is 7.07,
  // so 7), height the doublings of ten feet (40 ft is 2), direction the 45-degree steps (90 is 2,
  // 360 is 8, with 0 for omni). Results are held to one digit, so negative answers give 0 and huge
  // power, height and gain give 9. An empty or unreadable answer takes its default.
  const Case cases[] = {
      {"50 W, 40 ft, 6 dB, omni", {"50", "40", "6", "0"}, "PHG7260/"},
      {"the defaults", {"", "", "", ""}, "PHG3130/"},
      {"10 W, 20 ft, 3 dB, north", {"10", "20", "3", "360"}, "PHG3138/"},
      {"east", {"4", "80", "9", "90"}, "PHG2392/"},
      {"zero", {"0", "0", "0", "0"}, "PHG0000/"},
      {"negative", {"-50", "-40", "-6", "-90"}, "PHG0000/"},
      {"huge", {"1E30", "99999999", "120", "99999"}, "PHG9990/"},
      {"below ten feet", {"1", "5", "0.5", "10"}, "PHG1000/"},
      {"not numbers", {"TEN", "HIGH", "?", "N"}, "PHG3130/"},
  };
  for (const Case& c : cases) EXPECT_EQ(SignalText(SignalKind::kPhg, c.answers), c.text) << c.what;
}

TEST(SignalReportTest, DfsStrengthDigit) {
  // For DFS the first answer is the strength digit itself, held to 0 to 9, and its default is 0,
  // not the 3 that PHG has. The other three digits work as above.
  EXPECT_EQ(SignalText(SignalKind::kDfs, {"", "", "", ""}), "DFS0130/");
  EXPECT_EQ(SignalText(SignalKind::kDfs, {"7", "20", "3", "0"}), "DFS7130/");
  EXPECT_EQ(SignalText(SignalKind::kDfs, {"-2", "20", "3", "0"}), "DFS0130/");
  EXPECT_EQ(SignalText(SignalKind::kDfs, {"15", "20", "3", "0"}), "DFS9130/");
}

TEST(SignalReportTest, TheTextGoesToColumns38To45) {
  struct Case {
    const char* what;
    const char* before;  // from column 37
    const char* after;
  };
  // Column 37 is the symbol and stays. Eight columns after it that already hold course and speed,
  // PHG or DFS are overwritten; any other text is pushed right by eight.
  const Case cases[] = {
      {"a comment moves to column 46", "-hello there", "-PHG3130/hello there"},
      {"course and speed give way", ">090/035/comment", ">PHG3130/comment"},
      {"an older PHG is replaced", "-PHG5130/comment", "-PHG3130/comment"},
      {"a DFS is replaced", "\\DFS2130/       /x", "\\PHG3130/       /x"},
  };
  for (const Case& c : cases) {
    textutil::Record<80> own(std::string("KI0OWN    @221200z4500.00N/09300.00W") + c.before);
    WriteSignalText(&own, "PHG3130/", false);
    // The expected text is padded to 44 characters, columns 37 to 80, so leftovers behind the
    // comment would show.
    EXPECT_EQ(own.cols(37, 80), textutil::Record<44>(c.after).text()) << c.what;
  }
  textutil::Record<80> area("AREA1    *221200z4500.00N\\09300.00Wl1234/comment");
  const textutil::Record<80> kept = area;
  // With the last argument true the record must come back untouched, hence the copy taken before
  // the call.
  WriteSignalText(&area, "PHG3130/", true);
  EXPECT_EQ(area, kept);
}

}  // namespace
}  // namespace kivu
