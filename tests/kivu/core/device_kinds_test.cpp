// The device kinds and port roles against the numbers the configuration file
// keeps for them: every value has its own number and reads back from it.
// (Through the written file and back: config_file_test.)
#include "kivu/model/device_kinds.h"
#include "kivu/model/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kivu {
namespace {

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

// Port 1 holds a TNC only when the file names one; any other text is kept
// as it is and reads as another device.
TEST(DeviceKinds, PortOneIsATncOnlyWhenTheFileSaysTnc) {
  Settings s;
  EXPECT_EQ(PortOneDevice(s), PortDevice::kTnc) << "the default";
  for (const char* other : {"GPS", "tnc", "", "TNC2"}) {
    s.DeviceType = other;
    EXPECT_EQ(PortOneDevice(s), PortDevice::kOther) << other;
  }
}

}  // namespace
}  // namespace kivu
