// The packets that end the decoding, told with no station: the events each
// gives in order and whether the decoding stops.
#include "kivu/decode/control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kivu/decode/packet_fixture.h"
#include <vector>

namespace kivu {
namespace {

using testing::Accepted;

// Runs accepted packets through DecodeControl and checks which events come out, in what order, and
// whether decoding stops there. The shared context suits the inhibit line used below, and the
// cases change one thing at a time in it to turn an answer on or off. Expected kinds are compared
// as whole vectors, so an extra event fails as surely as a missing one.
ControlContext Context() { return {false, "12", "22", 347 * 829, false}; }

std::vector<ControlKind> Kinds(const std::string& line, const ControlContext& ctx, bool* ends) {
  std::vector<ControlKind> kinds;
  for (const ControlEvent& e : DecodeControl(Accepted(line), ctx, ends)) kinds.push_back(e.kind);
  return kinds;
}

TEST(ControlDecode, QueriesPingsAndTablesEndTheDecoding) {
  using K = ControlKind;
  ControlContext wx = Context();
  wx.own_symbol_weather = true;
  ControlContext quiet = Context();
  quiet.ping_quiet = true;
  struct Case {
    std::string line;
    ControlContext ctx;
    std::vector<K> kinds;
    bool ends;
  };
  // The line carries 347 and 829 apart, while the context holds their product. With "12" and "22"
  // both matching it is shown and obeyed; with "23" it is only shown and decoding goes on; with
  // "13" nothing is told.
  const std::string inhibit = "KB4INH>KIVU:!KIVUM>abcd347efgh12ijkl829mnop22";
  for (const Case& c : {Case{"KB2QRY>KIVU:?kivu?", Context(), {K::kGeneralQuery}, true},
                        Case{"KB2QRY>KIVU:?WX? anyone", wx, {K::kWeatherQuery}, true},
                        Case{"KB2QRY>KIVU:?WX? anyone", Context(), {}, false},
                        Case{"KB3SYM>KIVU:!KIVU1<ABCDEFGHIJKLMNO", Context(), {K::kSsidTable}, true},
                        Case{inhibit, Context(), {K::kInhibitShown, K::kInhibit}, true},
                        Case{inhibit, {false, "12", "23", 347 * 829, false}, {K::kInhibitShown}, false},
                        Case{inhibit, {false, "13", "22", 347 * 829, false}, {}, false},
                        Case{"KB5PNG>KIVU:Ping! anyone", Context(), {K::kPing}, true},
                        Case{"KB5PNG>KIVU:Ping! anyone", quiet, {}, false},
                        Case{"KB6WX>KIVU:*A108500000012", Context(), {K::kRawWeather}, true},
                        Case{"KB1ABC>KIVU:>status", Context(), {}, false}}) {
    // Starts as the opposite of the expected answer, so the test passes only if DecodeControl
    // writes the flag in both outcomes.
    bool ends = !c.ends;
    EXPECT_EQ(Kinds(c.line, c.ctx, &ends), c.kinds) << c.line;
    EXPECT_EQ(ends, c.ends) << c.line;
  }
}

TEST(ControlDecode, TheSsidTableCarriesItsFifteenSymbols) {
  bool ends = false;
  const auto events = DecodeControl(Accepted("KB3SYM>KIVU:!KIVU1<ABCDEFGHIJKLMNO"), Context(), &ends);
  // Stops the test before events[0] is read from an empty vector.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "ABCDEFGHIJKLMNO");
}

}  // namespace
}  // namespace kivu
