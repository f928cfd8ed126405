// Writing maps: each encoding against its golden file and read back to the
// same bytes, the new map, the compact range check, label number text.
#include <gtest/gtest.h>

#include <string>

#include "shared/mapfile/map_file.h"
#include "tests/mapfile/map_fixture.h"

namespace {

using mapfile::Encoding;
using mapfile::MapFile;
using mapfile::ReadMap;
using mapfile::WriteMap;
using mapfile_test::Pt;
using mapfile_test::SampleMap;
using mapfile_test::Start;

// One encoding and the golden file its bytes must equal; the map is SampleMap() in each case.
struct GoldenCase {
  Encoding encoding;
  const char* golden;
};

class MapfileWriteGolden : public testing::TestWithParam<GoldenCase> {};

// The map is written, compared with the golden file, read back and written again. The second
// writing must give the same bytes, which also covers labels and names without comparing them
// directly: labels are cut on writing and LineFormat replaces names, so they need not equal the
// sample's.
TEST_P(MapfileWriteGolden, WritesTheGoldenBytesAndReadsThemBackUnchanged) {
  const mapfile::WriteResult written = WriteMap(SampleMap(), GetParam().encoding);
  EXPECT_EQ(written.encoding, GetParam().encoding);
  EXPECT_TRUE(written.out_of_range_records.empty());
  mapfile_test::ExpectGolden(written.bytes, GetParam().golden);

  const mapfile::ReadResult read = ReadMap(written.bytes);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front().line << ": " << read.problems.front().what;
  EXPECT_TRUE(read.end_marker_found);
  EXPECT_EQ(read.encoding, GetParam().encoding);
  EXPECT_EQ(read.map.Records, SampleMap().Records);
  EXPECT_EQ(read.map.Header.Comments, SampleMap().Header.Comments);
  EXPECT_EQ(WriteMap(read.map, GetParam().encoding).bytes, written.bytes);
}

INSTANTIATE_TEST_SUITE_P(Mapfile, MapfileWriteGolden,
                         testing::Values(GoldenCase{Encoding::Normal, "sample_normal.map"},
                                         GoldenCase{Encoding::Compressed, "sample_compressed.map"},
                                         GoldenCase{Encoding::LineFormat, "sample_lineformat.map"}));

TEST(MapfileWrite, NormalAndCompressedKeepNamesLineFormatNumbersThem) {
  EXPECT_EQ(ReadMap(WriteMap(SampleMap(), Encoding::Normal).bytes).map.FeatureNames, SampleMap().FeatureNames);
  EXPECT_EQ(ReadMap(WriteMap(SampleMap(), Encoding::Compressed).bytes).map.FeatureNames,
            SampleMap().FeatureNames);
  // A LineFormat file does not carry the feature names, so the reader numbers them, with a leading
  // blank. The fourth belongs to the end record, whose name in the sample is "Labels follow".
  const std::vector<std::string> numbered = {" 1", " 2", " 3", " 4"};
  EXPECT_EQ(ReadMap(WriteMap(SampleMap(), Encoding::LineFormat).bytes).map.FeatureNames, numbered);
}

TEST(MapfileWrite, LabelsReadBackAsWrittenCut) {
  // At 240 dots per degree a coordinate keeps six characters: 38.98765 becomes 38.987 and 79.12345
  // becomes 79.123. The shorter values of the other two labels are unchanged.
  const std::vector<mapfile::MapLabel> cut = {{"Smallville", 38.987f, 79.123f, 16},
                                              {"Ferry", 39.5f, -.5f, 2.5f},
                                              {"South", -12.25f, 80, 4096}};
  EXPECT_EQ(ReadMap(WriteMap(SampleMap(), Encoding::Compressed).bytes).map.Labels, cut);
}

const char kNewMapHeader[] =
    " 0 ,\r\n 0 ,\r\n 600 ,Pixels per degree\r\n 0 ,LAT of CENTER\r\n 0 ,LON of CENTER\r\n"
    " 50 ,Map range from center\r\n 1 ,Reserved\r\n";

// A map without features still needs its end lines. Normal and Compressed close with the 0,-1
// record and the "Labels follow" line, LineFormat with a single -1 line; the header is the same
// for all three.
TEST(MapfileWrite, NewMapSavedAtOnce) {
  MapFile map = mapfile::NewMap();
  map.Header.DotsPerDegree = 600;
  map.Header.MapRange = 50;
  const std::string header = kNewMapHeader;
  EXPECT_EQ(WriteMap(map, Encoding::Normal).bytes,
            header + "NEW Map made by ETCHER...\r\n 0,-1\r\n0,Labels follow\r\n");
  EXPECT_EQ(WriteMap(map, Encoding::Compressed).bytes, header + "Compressed\r\n 0,-1\r\n0,Labels follow\r\n");
  EXPECT_EQ(WriteMap(map, Encoding::LineFormat).bytes, header + "LineFormat\r\n-1,Labels\r\n");
}

TEST(MapfileWrite, FormatLineOfANormalFile) {
  // "Compressed" and "LineFormat" are the words that head the other two encodings, so a normal
  // file must not carry them as its own format line and gets "ASCII" instead. Other text is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"Compressed", "ASCII"},
      {"LineFormat", "ASCII"},
      {"Map generated from a track", "Map generated from a track"},
      {"anything", "anything"},
  };
  for (const auto& [read, written] : cases) {
    MapFile map = mapfile::NewMap();
    map.FormatLine = read;
    const std::string bytes = WriteMap(map, Encoding::Normal).bytes;
    EXPECT_EQ(mapfile::ReadMap(bytes).map.FormatLine, written) << read;
  }
}

struct RangeCase {
  mapfile::MapRecord record;
  bool in_range;
};

TEST(MapfileWrite, OneRecordOutsideTheCompactRangeForcesTheNormalEncoding) {
  // The compact forms hold X from 0 to 3598 and Y from 0 to 1798. 3599 and 1799 are the first
  // values beyond, and a negative colour in a start record is refused like a negative coordinate.
  const RangeCase cases[] = {
      {Pt(3598, 1798), true}, {Pt(3599, 5), false}, {Pt(5, 1799), false},
      {Pt(-3, 5), false},     {Start(-2), false},   {Pt(32767, 0), false},
  };
  for (const RangeCase& c : cases) {
    for (Encoding asked : {Encoding::Compressed, Encoding::LineFormat}) {
      MapFile map = mapfile::NewMap();
      // The tested record stands between good ones, so a single bad record must switch the whole
      // file to Normal.
      map.Records = {Start(4), Pt(10, 10), c.record, Pt(20, 20), mapfile::MapRecord{}};
      map.FeatureNames = {"Road", "Labels follow"};
      const mapfile::WriteResult written = WriteMap(map, asked);
      EXPECT_EQ(written.encoding, c.in_range ? asked : Encoding::Normal) << c.record.X << "," << c.record.Y;
      // Record numbers count from 1: the tested record has index 2 and is reported as 3.
      EXPECT_EQ(written.out_of_range_records, c.in_range ? std::vector<int>{} : std::vector<int>{3});
      const mapfile::ReadResult read = ReadMap(written.bytes);
      // Falling back must lose nothing: the records come back the same whichever encoding was
      // used.
      EXPECT_EQ(read.map.Records, map.Records) << c.record.X << "," << c.record.Y;
    }
  }
}

TEST(MapfileWrite, AskedCompressedWithAPointBeyondTheRangeWritesTheNormalGolden) {
  MapFile map = SampleMap();
  // Index 3 held the point 272,56; it is reported below as record 4.
  map.Records[3] = Pt(3599, 56);
  const mapfile::WriteResult written = WriteMap(map, Encoding::Compressed);
  EXPECT_EQ(written.out_of_range_records, std::vector<int>{4});
  mapfile_test::ExpectGolden(written.bytes, "out_of_range_asked_compressed.map");
  // The normal file read back still holds the point 3599,56, so asking for Compressed again falls
  // back again and yields the same bytes.
  EXPECT_EQ(WriteMap(ReadMap(written.bytes).map, Encoding::Compressed).bytes, written.bytes);
}

// The largest point the range allows packs into three bytes, placed after the line with the
// feature's colour and name. A change in the packing would make existing compressed maps
// unreadable, so the bytes are fixed here as well as in the golden file.
TEST(MapfileWrite, CornerPointIsTheBytes251_251_145) {
  MapFile map = mapfile::NewMap();
  map.Records = {Start(4), Pt(3598, 1798), mapfile::MapRecord{}};
  map.FeatureNames = {"Edge", "Labels follow"};
  const std::string bytes = WriteMap(map, Encoding::Compressed).bytes;
  EXPECT_NE(bytes.find("Compressed\r\n 0,0\r\n 4 ,Edge\r\n\xfb\xfb\x91\r\n 0,-1\r\n"), std::string::npos);
}

struct LabelCase {
  float dots_per_degree;
  const char* line;
};

TEST(MapfileWrite, LabelCoordinatesAreCutByDotsPerDegree) {
  // The cut counts characters, with sign and point included, so a negative value loses a decimal:
  // at 240 dots 38.98765 keeps 38.987 but -77.12345 only -77.12. The width is five at 25 and 30
  // dots, six at 240 and 300, seven at 301 and eight at 4000. Digits are dropped, not rounded.
  const LabelCase cases[] = {
      {25, "Spot,38.98,-77.1,2.5\r\n"},      {30, "Spot,38.98,-77.1,2.5\r\n"},
      {240, "Spot,38.987,-77.12,2.5\r\n"},   {300, "Spot,38.987,-77.12,2.5\r\n"},
      {301, "Spot,38.9876,-77.123,2.5\r\n"}, {4000, "Spot,38.98765,-77.1234,2.5\r\n"},
  };
  for (const LabelCase& c : cases) {
    MapFile map = mapfile::NewMap();
    map.Header.DotsPerDegree = c.dots_per_degree;
    map.Labels = {{"Spot", 38.98765f, -77.12345f, 2.5f}};
    const std::string bytes = WriteMap(map, Encoding::Normal).bytes;
    // Labels come last in the file, so the text from the last "Spot" to the end is exactly the
    // label's line.
    EXPECT_EQ(bytes.substr(bytes.rfind("Spot")), c.line) << c.dots_per_degree;
  }
}

// A cut that ends in zeros or at the decimal point leaves them out: "38.980"
// or "38979." would read back as 38.98 or 38979 and be written without them
// the next time.  Whole parts and exponents are never cut: "12345" is not
// 1234567, "1.5E-0" is not 1.5E-05.
TEST(MapfileWrite, LabelCoordinateCutEndsInNoZeroOrPoint) {
  // With six characters, 38979.123 is cut to "38979." and loses the point, and 38.98001 is cut to
  // "38.980" and loses the zero. -1234567.5 becomes -1234568 because the number is first written
  // with seven digits, before the cut applies.
  const mapfile::MapLabel labels[] = {
      {"Far", 38979.123f, -12345.6f, 36}, {"Near", 38.98001f, 79.1f, 16}, {"Tiny", 1.5e-5f, -6.4e-37f, 2},
      {"Huge", 1234567, -1234567.5f, 2}};
  const char* const lines[] = {"Far,38979,-12345,36\r\n", "Near,38.98,79.1,16\r\n",
                               "Tiny,1.5E-05,-6.4E-37,2\r\n", "Huge,1234567,-1234568,2\r\n"};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    MapFile map = mapfile::NewMap();
    map.Header.DotsPerDegree = 240;
    map.Labels = {labels[i]};
    const std::string bytes = WriteMap(map, Encoding::Normal).bytes;
    EXPECT_EQ(bytes.substr(bytes.rfind(labels[i].Name)), lines[i]);
    // Reading and writing again must not shorten a label further, or coordinates would drift with
    // each save.
    EXPECT_EQ(WriteMap(ReadMap(bytes).map, Encoding::Normal).bytes, bytes);
  }
}

TEST(MapfileWrite, FirstRecordAPointGetsAFeatureStartBeforeIt) {
  MapFile map = mapfile::NewMap();
  // The point 5,6 belongs to no feature, and there is one name fewer than the written file needs.
  map.Records = {Pt(5, 6), Start(4), Pt(7, 8), mapfile::MapRecord{}};
  map.FeatureNames = {"Road", "Labels follow"};
  for (Encoding encoding : {Encoding::Compressed, Encoding::LineFormat}) {
    const mapfile::ReadResult read = ReadMap(WriteMap(map, encoding).bytes);
    // The added start has colour 15; the records after it keep their order.
    const std::vector<mapfile::MapRecord> expected = {Start(15), Pt(5, 6), Start(4), Pt(7, 8),
                                                      mapfile::MapRecord{}};
    EXPECT_EQ(read.map.Records, expected);
  }
  // The added feature gets an empty name at the front, so "Road" stays with its own feature. Only
  // Compressed is checked, as LineFormat would return numbers in place of names.
  EXPECT_EQ(ReadMap(WriteMap(map, Encoding::Compressed).bytes).map.FeatureNames,
            (std::vector<std::string>{"", "Road", "Labels follow"}));
}

TEST(MapfileWrite, TextsStayOnTheirLines) {
  MapFile map = mapfile::NewMap();
  map.Header.Comments[0] = "two\r\nlines";
  map.Records = {Start(4), Pt(7, 8), mapfile::MapRecord{}};
  map.FeatureNames = {"A\nB", "Labels follow"};
  map.Labels = {{"Main, north", 1, 2, 3}};
  const mapfile::ReadResult read = ReadMap(WriteMap(map, Encoding::Compressed).bytes);
  EXPECT_TRUE(read.problems.empty());
  // Each line-break character becomes one blank, so CR and LF together leave two.
  EXPECT_EQ(read.map.Header.Comments[0], "two  lines");
  EXPECT_EQ(read.map.FeatureNames[0], "A B");
  // This stops the test before Labels[0] is read from an empty list.
  ASSERT_EQ(read.map.Labels.size(), 1u);
  // Commas separate the fields of a label line, so one inside the name is written as a semicolon.
  // Feature names end their line and can keep theirs, as "Town, centre" in the sample does.
  EXPECT_EQ(read.map.Labels[0].Name, "Main; north");
}

}  // namespace
