// The bundled prefix table SYSTEM/DXcalls.dat: its layout, and what the
// station finds in it.  (That it is what tools/dxcalls/make_dxcalls.py makes
// from prefixes.csv is the ctest dxcalls_generated.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kivu/decode/dx_prefixes.h"

namespace kivu::dx {
namespace {

// Read in binary mode, so that CR LF reaches the layout test unchanged on every platform. A file
// that can't be opened gives an empty string, which that test catches first.
std::string BundledFile() {
  std::ifstream in(std::filesystem::path(KIVU_SOURCE_DIR) / "data/station/SYSTEM/DXcalls.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// No spread, so each expected position is the table's own point.
constexpr SpreadDraws kMiddle{0.5f, 0.5f};

TEST(BundledDxCalls, KeepsTheLayout) {
  const std::string text = BundledFile();
  ASSERT_FALSE(text.empty());
  const DxPrefixTable table = ReadDxPrefixTable(text);
  EXPECT_EQ(table.problem, PrefixTableProblem::kNone) << table.message;
  ASSERT_GE(table.entries.size(), 2u);
  EXPECT_LE(table.entries.size(), static_cast<std::size_t>(kMaxDxPrefixes));
  EXPECT_EQ(table.entries.back().prefix, "END");
  // Starts at the second entry and stops before "END", which doesn't follow the sort order. The
  // strict comparison rules out duplicate prefixes too.
  for (std::size_t i = 1; i + 1 < table.entries.size(); ++i)
    EXPECT_LT(table.entries[i - 1].prefix, table.entries[i].prefix) << "entry " << i + 1;
  // Whole degrees, one entry a line, CR LF, nothing after "END".
  EXPECT_EQ(text.find('.'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The search for the line end starts one character before the final one and so finds the end of
  // the line before; the next character must begin the "END" row.
  EXPECT_EQ(text.rfind("\"END\","), text.rfind('\n', text.size() - 2) + 1);
}

// An empty position means that the call must not be placed.
struct Spot {
  const char* call;
  const char* position;
};

class BundledDxCallsPlaces : public ::testing::TestWithParam<Spot> {};

TEST_P(BundledDxCallsPlaces, CallsOfCallAreasAndCountries) {
  // Static, so the file is read and parsed once for all the cases.
  static const DxPrefixTable table = ReadDxPrefixTable(BundledFile());
  EXPECT_EQ(LookupDxPrefix(table, DxPrefixKey(GetParam().call), kMiddle), GetParam().position) << GetParam().call;
}

// The calls are padded to nine, the form in which a spot's call is parsed. The last three must
// stay without a position; "VK0" does so although "VK2" and "VK6" have one, so a country's other
// districts must not stand in for it.
INSTANTIATE_TEST_SUITE_P(
    Calls, BundledDxCallsPlaces,
    ::testing::Values(Spot{"W1AW     ", "4200   N/07200   W"}, Spot{"K6XYZ    ", "3600   N/12000   W"},
                      Spot{"WB0ABC   ", "4000   N/09800   W"}, Spot{"KH6ABC   ", "2100   N/15800   W"},
                      Spot{"KL7XX    ", "6100   N/15000   W"}, Spot{"VE3ABC   ", "4400   N/08000   W"},
                      Spot{"VE7XX    ", "5000   N/12300   W"}, Spot{"VK2ABC   ", "3400   S/15100   E"},
                      Spot{"VK6XX    ", "3200   S/11600   E"}, Spot{"JA1XYZ   ", "3600   N/14000   E"},
                      Spot{"JA8XX    ", "4300   N/14200   E"}, Spot{"JH1XX    ", "3600   N/14000   E"},
                      Spot{"G4ABC    ", "5200   N/00100   W"}, Spot{"DL1ABC   ", "5100   N/01000   E"},
                      Spot{"ZS6XX    ", "2600   S/02800   E"}, Spot{"PY2XX    ", "1600   S/04800   W"},
                      Spot{"ZY7XX    ", "1600   S/04800   W"}, Spot{"3DA0XX   ", "2600   S/03100   E"},
                      Spot{"UA9ABC   ", "5600   N/06100   E"}, Spot{"VO1AA    ", "4800   N/05300   W"},
                      Spot{"QQ1XX    ", ""}, Spot{"1A0KM    ", ""}, Spot{"VK0XX    ", ""}));

}  // namespace
}  // namespace kivu::dx
