// The device kinds and port roles against the numbers the configuration file
// keeps for them: every value has its own number, reads back from it, and
// goes through the written file and back unchanged.
#include "kivu/core/device_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/core/config_file.h"
#include "kivu/core/station.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// Where a kind sits in the file: the setting, its list line and item (1-based).
template <class E>
struct Place {
  E Settings::*setting;
  int line;
  std::size_t item;
};

template <class E>
void ExpectNumbersRoundTrip() {
  std::set<int> numbers;
  for (const FileNumber<E>& entry : FileNumbers(E{})) {
    EXPECT_EQ(ToFileNumber(entry.value), entry.number);
    EXPECT_EQ(FromFileNumber<E>(entry.number), entry.value) << entry.number;
    EXPECT_TRUE(numbers.insert(entry.number).second) << "two values share " << entry.number;
  }
  EXPECT_EQ(ToFileNumber(E{}), 0) << "the value a setting starts with is kept as 0";
  for (const int stranger : {1000, -1000, 7})
    if (!numbers.contains(stranger)) EXPECT_FALSE(FromFileNumber<E>(stranger)) << stranger;
}

TEST(DeviceKindsTest, EveryValueHasItsOwnFileNumber) {
  ExpectNumbersRoundTrip<TncModel>();
  ExpectNumbersRoundTrip<DualPortModel>();
  ExpectNumbersRoundTrip<WxUnit>();
  ExpectNumbersRoundTrip<NetPart>();
  ExpectNumbersRoundTrip<GpsSentences>();
  ExpectNumbersRoundTrip<DfUnit>();
  ExpectNumbersRoundTrip<TncDfUnit>();
}

template <class E>
std::vector<int> NumbersOf() {
  std::vector<int> numbers;
  for (const FileNumber<E>& entry : FileNumbers(E{})) numbers.push_back(entry.number);
  return numbers;
}

TEST(DeviceKindsTest, TheNumbersAreTheFilesOwn) {
  EXPECT_EQ(NumbersOf<TncModel>(), (std::vector<int>{0, -1, 9}));
  EXPECT_EQ(NumbersOf<DualPortModel>(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(NumbersOf<WxUnit>(), (std::vector<int>{0, -1, -4, -5}));
  EXPECT_EQ(NumbersOf<NetPart>(), (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(NumbersOf<GpsSentences>(), (std::vector<int>{0, 7, -7}));
  EXPECT_EQ(NumbersOf<DfUnit>(), (std::vector<int>{0, -1, 99, 98}));
  EXPECT_EQ(NumbersOf<TncDfUnit>(), (std::vector<int>{0, 55, 66}));
  const std::pair<int, int> named[] = {
      {ToFileNumber(TncModel::kAea), -1},          {ToFileNumber(TncModel::kPico), 9},
      {ToFileNumber(DualPortModel::kKam), 1},      {ToFileNumber(DualPortModel::kPk900), 2},
      {ToFileNumber(WxUnit::kUltimeter), -1},      {ToFileNumber(WxUnit::kDavisBarometer), -4},
      {ToFileNumber(WxUnit::kDavis), -5},          {ToFileNumber(NetPart::kMaster), 1},
      {ToFileNumber(NetPart::kSlave), -1},         {ToFileNumber(DfUnit::kPlain), -1},
      {ToFileNumber(DfUnit::kDoppler), 99},        {ToFileNumber(DfUnit::kDfjr), 98},
      {ToFileNumber(TncDfUnit::kDfsp), 55},        {ToFileNumber(TncDfUnit::kDfjr), 66},
  };
  for (const auto& [number, expected] : named) EXPECT_EQ(number, expected);
  EXPECT_TRUE(IsDavis(WxUnit::kDavis) && IsDavis(WxUnit::kDavisBarometer));
  EXPECT_FALSE(IsDavis(WxUnit::kUltimeter) || IsDavis(WxUnit::kNone));
}

class DeviceKindsFileTest : public testing::StationTest {
 protected:
  DeviceKindsFileTest() { st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W>"); }
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  static std::string Item(const std::string& line, std::size_t item) {
    std::istringstream in(line);
    std::string text;
    for (std::size_t i = 0; i < item; ++i) std::getline(in, text, ',');
    return text;
  }

  // Each value is written as its number in its place and read back as itself.
  template <class E>
  void ExpectFileRoundTrip(Place<E> place) {
    for (const FileNumber<E>& entry : FileNumbers(E{})) {
      st().settings.*place.setting = entry.value;
      const std::vector<std::string> lines = Lines(FormatConfig(st()));
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(kConfigLines));
      const std::string& line = lines[static_cast<std::size_t>(place.line) - 1];
      EXPECT_EQ(std::stoi(Item(line, place.item)), entry.number) << line;
      Station again(devices());
      const auto numbers = FileNumbers(E{});
      again.settings.*place.setting = entry.value == numbers.back().value ? numbers.front().value : numbers.back().value;
      EXPECT_TRUE(ParseConfig(again, lines).empty()) << line;
      EXPECT_EQ(again.settings.*place.setting, entry.value) << entry.number;
      EXPECT_EQ(again.settings, st().settings) << entry.number;
    }
  }

  // A number no value has is refused with the numbers the item may hold, and
  // the line changes nothing.
  template <class E>
  void ExpectStrangerRefused(Place<E> place, const std::string& stranger, const std::string& told) {
    std::vector<std::string> lines = Lines(FormatConfig(st()));
    std::string& line = lines[static_cast<std::size_t>(place.line) - 1];
    const std::string old_item = Item(line, place.item);
    std::size_t at = 0;
    for (std::size_t i = 1; i < place.item; ++i) at = line.find(',', at) + 1;
    line.replace(at, old_item.size(), stranger);
    Station again(devices());
    const std::vector<ConfigProblem> problems = ParseConfig(again, lines);
    ASSERT_EQ(problems.size(), 1u) << line;
    EXPECT_EQ(problems[0].line, place.line);
    EXPECT_NE(problems[0].why.find(told), std::string::npos) << problems[0].why;
    EXPECT_EQ(again.settings, st().settings);
  }
};

TEST_F(DeviceKindsFileTest, EveryValueGoesThroughTheFileUnchanged) {
  ExpectFileRoundTrip(Place<TncModel>{&Settings::TncType, 5, 1});
  ExpectFileRoundTrip(Place<DualPortModel>{&Settings::DualPortTnc, 5, 2});
  ExpectFileRoundTrip(Place<WxUnit>{&Settings::AuxWx, 12, 1});
  ExpectFileRoundTrip(Place<DfUnit>{&Settings::AuxDf, 12, 4});
  ExpectFileRoundTrip(Place<TncDfUnit>{&Settings::DfOnTnc, 12, 5});
  ExpectFileRoundTrip(Place<NetPart>{&Settings::NetRole, 15, 5});
  ExpectFileRoundTrip(Place<GpsSentences>{&Settings::GpsChoice, 16, 9});
}

TEST_F(DeviceKindsFileTest, ANumberNoValueHasIsRefused) {
  ExpectStrangerRefused(Place<TncModel>{&Settings::TncType, 5, 1}, "3", "is not one of 0, -1, 9");
  ExpectStrangerRefused(Place<DualPortModel>{&Settings::DualPortTnc, 5, 2}, "1.5", "is not one of 0, 1, 2");
  ExpectStrangerRefused(Place<WxUnit>{&Settings::AuxWx, 12, 1}, "-3", "is not one of 0, -1, -4, -5");
  ExpectStrangerRefused(Place<DfUnit>{&Settings::AuxDf, 12, 4}, "97", "is not one of 0, -1, 99, 98");
  ExpectStrangerRefused(Place<NetPart>{&Settings::NetRole, 15, 5}, "2", "is not one of 0, 1, -1");
  ExpectStrangerRefused(Place<GpsSentences>{&Settings::GpsChoice, 16, 9}, "-6", "is not one of 0, 7, -7");
  ExpectStrangerRefused(Place<TncDfUnit>{&Settings::DfOnTnc, 12, 5}, "56", "is not one of 0, 55, 66");
}

}  // namespace
}  // namespace kivu
