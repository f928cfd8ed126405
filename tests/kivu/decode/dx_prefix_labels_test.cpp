// The prefix overlay's labels: where each lands, what is cut at the right
// edge, and what is left off the map.
#include "kivu/decode/dx_prefix_labels.h"

#include <gtest/gtest.h>

namespace kivu::dx {
namespace {

// A plain projection for the test: 4 pixels a degree, x growing eastward
// from 120 W, y growing southward from 60 N.
ScreenPoint_px Project(float lat_deg, float lon_west_deg) {
  return {(120 - lon_west_deg) * 4, (60 - lat_deg) * 4};
}

TEST(DxPrefixLabels, EachPrefixAtItsTextCell) {
  const DxPrefixTable table = ReadDxPrefixTable(
      "\"#1,\",42,72\r\n"    // x 192, y 72
      "\"#:\",0,0\r\n"       // no point: not shown
      "\"K  \",39,98\r\n"    // x 88, y 84
      "\"VE \",80,100\r\n"   // y -80: above the map
      "\"W  \",50,-30\r\n"   // x 600: near the right edge, cut to two cells
      "\"WW \",50,-33\r\n"   // x 612: no cell left for it
      "\"XX \",59,119\r\n"   // x 4: left of the map
      "\"YY \",-30,70\r\n"   // y 360: below the map
      "\"END\",39,98\r\n");  // the table's end: not a prefix
  const std::vector<PrefixLabel> labels = DxPrefixLabels(table, Project, 14, 1.0f);
  EXPECT_EQ(labels, (std::vector<PrefixLabel>{{5, 27, "#1,"}, {6, 14, "K"}, {3, 78, "W"}}));
}

TEST(DxPrefixLabels, OnAWorldView) {
  // Longitude -180..180 across 640 pixels, latitude 90..-90 down 350.
  auto world = [](float lat_deg, float lon_west_deg) {
    return ScreenPoint_px{(180 - lon_west_deg) * 640 / 360, (90 - lat_deg) * 350 / 180};
  };
  DxPrefixTable table = ReadDxPrefixTable("\"JA1\",36,-140\r\n\"END\",0,0\r\n");
  const std::vector<PrefixLabel> labels = DxPrefixLabels(table, world, 14, 1.0f);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "JA1");
  EXPECT_EQ(labels[0].row, 8);   // y 105: 7.5 rows, rounded to even
  EXPECT_EQ(labels[0].col, 74);  // x 569
}

}  // namespace
}  // namespace kivu::dx
