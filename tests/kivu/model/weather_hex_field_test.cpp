#include "kivu/model/weather_hex_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kivu {
namespace {

struct HexCase {
  std::string_view record;
  int pos;
  int count;
  std::optional<int> value;
};

// One reader for the record decoder and the relayed-record check: a field
// reads only when it lies wholly inside the record and holds hex digits.
TEST(WeatherHexField, ReadsWholeHexFieldsInsideTheRecord) {
  const HexCase cases[] = {
      {"!!00FF", 3, 4, 0x00FF}, {"!!00ff", 3, 4, 0x00FF}, {"!!0Ab9", 3, 4, 0x0AB9}, {"!!----", 3, 4, std::nullopt},
      {"!!00 1", 3, 4, std::nullopt}, {"!!00F", 3, 4, std::nullopt}, {"!!00FF", 5, 2, 0xFF},
      {"!!00FF", 6, 2, std::nullopt},
      {"00FF", 0, 2, std::nullopt}, {"00FF", -3, 2, std::nullopt}, {"00FF", 2, 0, 0}, {"", 1, 1, std::nullopt},
      {"7", 1, 1, 7},
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(WeatherHexField(c.record, c.pos, c.count), c.value) << c.record << " " << c.pos << " " << c.count;
  }
}

}  // namespace
}  // namespace kivu
