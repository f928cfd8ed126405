#pragma once
// Shared pieces of the map file tests: a sample map that has every kind of
// record, and golden-file comparison (tests/golden_file.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "shared/mapfile/map_file.h"
#include "tests/golden_file.h"

namespace mapfile_test {

inline std::string GoldenPath(const std::string& name) {
  return std::string(KIVU_SOURCE_DIR) + "/tests/mapfile/golden/" + name;
}

inline std::string ReadGolden(const std::string& name) { return golden::ReadAll(GoldenPath(name)); }

inline void ExpectGolden(const std::string& actual, const std::string& name) {
  golden::Expect(GoldenPath(name), actual);
}

inline mapfile::MapRecord Start(int colour) { return {0, static_cast<std::int16_t>(colour)}; }
inline mapfile::MapRecord Pt(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Two features with points (the corner point 3598,1798 and codes holding a
// comma, a quote and a blank among them), one feature without points, and
// labels whose coordinates need cutting.
inline mapfile::MapFile SampleMap() {
  mapfile::MapFile map = mapfile::NewMap();
  map.Header.OriginLat = 40.5f;
  map.Header.OriginLon = 80.25f;
  map.Header.DotsPerDegree = 240;
  map.Header.CenterLat = 39.5f;
  map.Header.CenterLon = 79;
  map.Header.MapRange = 150;
  map.Header.Reserved = 1;
  map.Header.Comments[4] = "  LON of CENTER, with a comma";
  map.FormatLine = "ASCII";
  map.Records = {Start(4),  Pt(1000, 500), Pt(3598, 1798), Pt(272, 56), Pt(272, 61),
                 Start(11), Start(14),     Pt(1, 0),       Pt(17, 9),   mapfile::MapRecord{}};
  map.FeatureNames = {"Main St", "Pond", "Town, centre", "Labels follow"};
  map.Labels = {{"Smallville", 38.98765f, 79.12345f, 16},
                {"Ferry", 39.5f, -.5f, 2.5f},
                {"South", -12.25f, 80, 4096}};
  return map;
}

}  // namespace mapfile_test
