// Polling the weather station: the Ultimeter's lines, the Davis "LOOP"
// exchange, which records are decoded, the limits of what a station can
// measure, the beacon brought forward after a poll, and whole polls through
// the record decoder: the wind smoothed and the rain kept over many polls.
#include "kivu/decode/weather_station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/model/weather_record.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// A Davis record: 15 bytes, little-endian 16-bit values.
std::string DavisRecord(int temp_tenths, int speed, int dir, int baro_raw, int humidity, int rain) {
  std::string r(15, '\0');
  auto put16 = [&](int pos, int value) {
    r[static_cast<std::size_t>(pos - 1)] = static_cast<char>(value & 0xFF);
    r[static_cast<std::size_t>(pos)] = static_cast<char>((value >> 8) & 0xFF);
  };
  put16(1, 700);
  put16(3, temp_tenths);
  r[4] = static_cast<char>(speed);
  put16(6, dir);
  put16(8, baro_raw);
  r[9] = 40;
  r[10] = static_cast<char>(humidity);
  put16(12, rain);
  return r;
}

std::string Check(const std::string& record) {
  const std::uint16_t crc = DavisCrc(record);
  return {static_cast<char>(crc >> 8), static_cast<char>(crc & 0xFF)};
}

// What a Davis station sends after "LOOP": an acknowledgement, the header,
// the record and its check.
std::string DavisAnswer(const std::string& record) { return std::string("\x06\x01", 2) + record + Check(record); }

// The exchange fed one read at a time from what the station sent, as the
// station layer reads the port, until it is finished or the bytes run out
// (the reads after that come back empty).
DavisLoop::Result Exchange(const std::string& sent) {
  DavisLoop loop;
  std::size_t at = 0;
  while (!loop.finished()) {
    const std::string got = sent.substr(std::min(at, sent.size()), loop.wanted());
    at += got.size();
    loop.take(got);
  }
  return loop.result();
}

TEST(DavisLoopTest, RequestIsLoopTwoBytes255AndALineEnd) {
  EXPECT_EQ(DavisLoop::Request(), std::string("LOOP\xFF\xFF\r"));
}

TEST(DavisLoopTest, CheckIsTheCcittCrcFromZero) {
  EXPECT_EQ(DavisCrc("123456789"), 0x31C3);
  const std::string record = DavisRecord(771, 4, 220, 29930, 50, 7);
  EXPECT_EQ(DavisCrc(record + Check(record)), 0);
}

TEST(DavisLoopTest, AsksForOneByteUntilTheHeaderThenForTheRest) {
  DavisLoop loop;
  EXPECT_EQ(loop.wanted(), 1u);
  loop.take("\x06");
  EXPECT_EQ(loop.wanted(), 1u);
  loop.take("\x01");
  EXPECT_EQ(loop.wanted(), 17u);
  loop.take(std::string(15, 'x'));
  EXPECT_EQ(loop.wanted(), 2u);
  EXPECT_FALSE(loop.finished());
}

TEST(DavisLoopTest, EveryWayAnExchangeEnds) {
  const std::string record = DavisRecord(771, 4, 220, 29930, 50, 7);
  std::string damaged = DavisAnswer(record);
  damaged[7] ^= 0x10;
  struct Case {
    const char* what;
    std::string sent;
    DavisLoop::Outcome outcome;
    std::string record;
    bool checked;
  };
  const Case cases[] = {
      {"whole, checked", DavisAnswer(record), DavisLoop::Outcome::kRecord, record, true},
      {"noise before the header", std::string("\xFF\x06\x06", 3) + DavisAnswer(record), DavisLoop::Outcome::kRecord,
       record, true},
      {"a station sending no check", std::string("\x01") + record, DavisLoop::Outcome::kRecord, record, false},
      {"damaged on the line", damaged, DavisLoop::Outcome::kBadCheck, damaged.substr(2, 15), false},
      {"half a record", std::string("\x01") + record.substr(0, 7), DavisLoop::Outcome::kHalfRecord,
       record.substr(0, 7), false},
      {"the header alone", "\x01", DavisLoop::Outcome::kHalfRecord, "", false},
      {"silence", "", DavisLoop::Outcome::kNoAnswer, "", false},
      {"a thousand bytes of noise", std::string(1000, 'Z') + DavisAnswer(record), DavisLoop::Outcome::kNoAnswer, "",
       false},
  };
  for (const Case& c : cases) {
    const DavisLoop::Result r = Exchange(c.sent);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    EXPECT_EQ(r.record, c.record) << c.what;
    EXPECT_EQ(r.checked, c.checked) << c.what;
  }
  EXPECT_EQ(DavisOutcomeText(DavisLoop::Outcome::kRecord), "");
  EXPECT_NE(DavisOutcomeText(DavisLoop::Outcome::kNoAnswer), "");
}

TEST(DavisLoopTest, ASilentStationEndsTheExchangeAfterAThousandReads) {
  DavisLoop loop;
  int reads = 0;
  while (!loop.finished()) {
    loop.take("");
    ++reads;
  }
  EXPECT_EQ(reads, DavisLoop::kMaxReads);
}

TEST(UltimeterLineReaderTest, TheRecordIsTheLastLineWithTheLfInFront) {
  UltimeterLineReader reader;
  reader.take("!!0040009C030200152794000001F4000000000000\r\n!!0050009C030200152794000001F4000000000000\r\n!!00");
  EXPECT_EQ(reader.poll(), "\n!!0050009C030200152794000001F4000000000000");
  EXPECT_EQ(reader.held(), 5u);  // "\n!!00" waits for the rest of its line
  EXPECT_EQ(reader.poll(), "");
  reader.take("60009C030200152794000001F4000000000000\r\n");
  EXPECT_EQ(reader.poll(), "\n!!0060009C030200152794000001F4000000000000");
}

TEST(UltimeterLineReaderTest, NothingIsReadWhileNineteenOrFewerWait) {
  UltimeterLineReader reader;
  reader.take("*A108500000012\r\n");  // 16 characters
  EXPECT_EQ(reader.poll(), "");
  reader.take("*A1");  // 19
  EXPECT_EQ(reader.poll(), "");
  reader.take("0");  // 20
  EXPECT_EQ(reader.poll(), "*A108500000012");
}

TEST(UltimeterLineReaderTest, AnEmptyLastLineIsFollowedByOneMore) {
  UltimeterLineReader reader;
  // 20 held: the empty line is read, 19 are left, and the line after it is read too.
  reader.take("\r" + std::string(18, 'B') + "\r");
  EXPECT_EQ(reader.poll(), std::string(18, 'B'));
  UltimeterLineReader no_second_line;
  no_second_line.take("\r" + std::string(19, 'B'));
  EXPECT_EQ(no_second_line.poll(), "");
}

TEST(UltimeterLineReaderTest, AStationThatNeverEndsALineCannotFillMemory) {
  UltimeterLineReader reader;
  for (int i = 0; i < 100; ++i) reader.take(std::string(1000, 'A'));
  EXPECT_EQ(reader.held(), UltimeterLineReader::kMaxHeld);
  EXPECT_EQ(reader.poll(), "");
}

TEST(PolledRecordTest, LengthsDecodedAndLengthsOnlyShown) {
  EXPECT_EQ(UsePolledRecord(""), PolledRecordUse::kNothing);
  for (std::size_t n : {15u, 43u, 47u, 51u}) EXPECT_EQ(UsePolledRecord(std::string(n, '0')), PolledRecordUse::kDecode) << n;
  for (std::size_t n : {1u, 14u, 16u, 42u, 44u, 55u, 200u})
    EXPECT_EQ(UsePolledRecord(std::string(n, '0')), PolledRecordUse::kShowOnly) << n;
  EXPECT_EQ(PolledRecordText(std::string("\n!!00\x01\x7F", 7)), " !!00  ");
}

TEST(WeatherBeaconDueTest, ChangeOrWindBringsTheBeaconForwardWhenItIsFarOff) {
  const std::string last = "_220/004/T077/R...p...b0132h50g006dDvs";
  struct Case {
    std::string report;
    float wind, next_posit;
    std::optional<float> due;
  };
  const float now = 43200;
  const Case cases[] = {
      {last, 4, now + 1000, std::nullopt},                                  // nothing new
      {"_230/009/T077/R...p...b0132h50g006dDvs", 9, now + 1000, std::nullopt},  // wind alone is not a change
      {"_220/004/T078/R...p...b0132h50g006dDvs", 4, now + 1000, now - 1},   // warmer
      {"_220/004/T078/R...p...b0132h50g006dDvs", 4, now + 540, std::nullopt},  // due soon anyway
      {"_220/004/T078/R...p...b0132h50g006dDvs", 4, now - 600, now - 1},
      {last, 120, now + 1000, now - 1},                                     // above the wind alarm
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeatherBeaconDue(c.report, last, c.wind, 99, c.next_posit, now, 540), c.due) << c.report;
  }
}

TEST(ReportMaskTest, UnknownFieldsBecomeDotsOrAreLeftOut) {
  const std::string report = "_220/004/T-05/R...p...b0132h50g006dDvs";
  WxFields all;
  for (WxField f : {WxField::kDirection, WxField::kSpeed, WxField::kTemperature, WxField::kBarometer,
                    WxField::kHumidity})
    all.add(f);
  EXPECT_EQ(MaskReportFields(report, all), "_.../.../T.../R...p...g006dDvs");
  EXPECT_EQ(MaskReportFields(report, {}), report);
  EXPECT_EQ(MaskReportFields("", all), "");
}

// ---- Whole polls: the exchange or the line reader, then the decoder ----

class WeatherPollTest : public testing::StationTest {
 protected:
  // One Davis poll answered with record; the report, "" when nothing is decoded.
  std::string DavisPoll(const std::string& record) {
    const DavisLoop::Result r = Exchange(DavisAnswer(record));
    if (r.outcome != DavisLoop::Outcome::kRecord || UsePolledRecord(r.record) != PolledRecordUse::kDecode) return "";
    const WxFields bad = DavisOutOfRange(r.record, st().settings.AuxWx == WxUnit::kDavisBarometer,
                                         st().settings.AvgGndLvl);
    if (bad.has(WxField::kSpeed)) return "";
    return MaskReportFields(DecodeWeatherRecord(st(), r.record, kOwnStationRecord), bad);
  }
  // One Ultimeter poll of a station that has sent lines.
  std::string UltimeterPoll(const std::string& lines) {
    reader_.take(lines);
    const std::string record = reader_.poll();
    if (UsePolledRecord(record) != PolledRecordUse::kDecode) return "";
    return DecodeWeatherRecord(st(), MarkUltimeterOutOfRange(record), kOwnStationRecord);
  }
  UltimeterLineReader reader_;
};

TEST_F(WeatherPollTest, TheDavisExampleReport) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  st().settings.RainGaugeRes = 0;
  // 220 degrees, 6 mph, 77.0 F, 29.930 inHg (1013.2 mb), 50 %.
  const std::string record = DavisRecord(770, 6, 220, 29930, 50, 0);
  EXPECT_EQ(DavisPoll(record), "_220/002/T077/R...p...b0132h50g006dDvs");
  EXPECT_EQ(DavisPoll(record), "_220/004/T077/R...p...b0132h50g006dDvs");
}

TEST_F(WeatherPollTest, EachUltimeterForm) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  struct Case {
    std::string line;
    std::string report;
  };
  const std::string u2k = "!!0040009C030200152794000001F4000000000000";
  const Case cases[] = {
      {"*A108500000012", "_225/006/T077#0018p...g016dUII"},  // 16 mph
      {"#A108500000012", "_225/004/T077#0018p...g010dUII"},  // 16 km/h
      {u2k, "_219/002/T077/R...p...b0132h50g004dU2k"},
      {u2k + "0000", "_219/002/T077/R...p...b0132h50g004dU2k"},
      {u2k + "00000000", "_219/002/T077/R...p...b0132h50g004dU2k"},
  };
  for (const Case& c : cases) {
    st().wx = {};
    reader_ = {};
    // The station streams on: the newest line is still coming, the one
    // before it is the record.
    EXPECT_EQ(UltimeterPoll(c.line + "\r\n" + c.line + "\r\n" + c.line), c.report) << c.line;
  }
}

TEST_F(WeatherPollTest, WindSmoothedAndGustDecayingOverPolls) {
  st().settings.AuxWx = WxUnit::kDavis;
  struct Step {
    int speed;
    std::string wind, gust;
  };
  // Smooth = 0.6 x smooth + 0.4 x speed; gust = max(0.95 x gust, speed).
  const Step steps[] = {
      {20, "008", "020"}, {20, "013", "020"}, {0, "008", "019"}, {0, "005", "018"},
      {0, "003", "017"},  {30, "014", "030"}, {0, "008", "028"},  // 28.5 rounds to the even 28
  };
  for (const Step& s : steps) {
    const std::string report = DavisPoll(DavisRecord(600, s.speed, 90, 0, 50, 0));
    EXPECT_EQ(report.substr(5, 3), s.wind) << s.speed;
    EXPECT_EQ(report.substr(report.find('g') + 1, 3), s.gust) << s.speed;
  }
}

TEST_F(WeatherPollTest, RainOverTheHourAndTheDay) {
  st().settings.AuxWx = WxUnit::kDavis;
  st().settings.RainGaugeRes = 100;
  auto poll = [&](int counter) {
    const std::string report = DavisPoll(DavisRecord(600, 0, 90, 0, 50, counter));
    return report.substr(13, 9);
  };
  EXPECT_EQ(poll(100), "/R000p000");  // 12:00
  // Two hundredths an hour for a day, polled every ten minutes.
  int counter = 100;
  std::string fields;
  for (int poll_no = 1; poll_no <= 6 * 24; ++poll_no) {
    devices().clock.advance(600);
    if (poll_no % 6 == 0) counter += 2;
    fields = poll(counter);
    if (poll_no == 6) {  // 13:00
      EXPECT_EQ(fields, "/R002p002");
    }
    if (poll_no == 12) {  // 14:00
      EXPECT_EQ(fields, "/R002p004");
    }
    if (poll_no == 66) {  // 23:00
      EXPECT_EQ(fields, "/R002p022");
    }
    if (poll_no == 78) {  // 01:00 the next day
      EXPECT_EQ(fields, "/R002p026");
    }
  }
  EXPECT_EQ(fields, "/R002p046");  // 12:00 the next day: the last 24 hours, one hour lost to the history's start
  // A shower: the last hour counts it at once, the day too.
  devices().clock.advance(300);
  EXPECT_EQ(poll(counter + 25), "/R027p071");
}

TEST_F(WeatherPollTest, ValuesNoStationMeasuresAreUnknownNeverPassedOn) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  st().settings.RainGaugeRes = 100;
  // -300 F and a direction of 999: those fields unknown, the rest kept.
  EXPECT_EQ(DavisPoll(DavisRecord(-3000, 4, 999, 29930, 50, 10)), "_.../002/T.../R000p000b0132h50g004dDvs");
  // A wind of 255 mph: the record is not decoded, the smoothed wind is untouched.
  const float smooth = st().wx.WindSmooth;
  EXPECT_EQ(DavisPoll(DavisRecord(700, 255, 90, 29930, 50, 10)), "");
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, smooth);
  // A barometer of 0: the field is left out.
  EXPECT_EQ(DavisPoll(DavisRecord(700, 4, 90, 0, 50, 10)).find('b'), std::string::npos);
  // The rain counter wrapping past 32767: the rain is unknown, then starts again.
  DavisPoll(DavisRecord(700, 4, 90, 29930, 50, 32767));
  EXPECT_EQ(DavisPoll(DavisRecord(700, 4, 90, 29930, 50, -32768)).substr(13, 9), "/R...p...");
  EXPECT_EQ(DavisPoll(DavisRecord(700, 4, 90, 29930, 50, 5)).substr(13, 9), "/R000p000");
  EXPECT_EQ(DavisPoll(DavisRecord(700, 4, 90, 29930, 50, 9)).substr(13, 9), "/R004p004");
}

TEST_F(WeatherPollTest, UltimeterValuesBeyondTheLimitsAreUnknown) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  st().settings.RainGaugeRes = 100;
  // 999 mph (3E70 sixteenths), -300 F (F448 tenths), 1204 % humidity, barometer 0.
  const std::string line = std::string("!!") + "3E70" + "00" + "9C" + "F448" + "0064" + "0000" + "0000" + "2F08" +
                           std::string(12, '0');
  const std::string report = UltimeterPoll("\r\n" + line + "\r\n");  // the line end before it, then the record
  EXPECT_EQ(report, "_219/.../T.../R000p000g000dU2k");
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, 0);
  // The rain counter wrapping from FFFF to 0: unknown until the history starts again.
  UltimeterPoll("!!0040009C0302FFFF2794000001F4000000000000\r\n");
  EXPECT_EQ(UltimeterPoll("!!0040009C030200002794000001F4000000000000\r\n").substr(13, 9), "/R...p...");
  EXPECT_EQ(UltimeterPoll("!!0040009C030200012794000001F4000000000000\r\n").substr(13, 9), "/R000p000");
}

TEST_F(WeatherPollTest, RecordsOfOtherLengthsAndDamagedOnesDecodeNothing) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  EXPECT_EQ(UltimeterPoll("!!0040009C0302\r\n!!00\r\n" + std::string(30, 'x') + "\r\n"), "");
  EXPECT_EQ(st().tables.PosList[0].cols(37, 80), std::string(44, ' '));
  st().settings.AuxWx = WxUnit::kDavis;
  std::string damaged = DavisAnswer(DavisRecord(771, 4, 220, 29930, 50, 7));
  damaged[9] ^= 0x01;
  EXPECT_EQ(Exchange(damaged).outcome, DavisLoop::Outcome::kBadCheck);
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, 0);
}

}  // namespace
}  // namespace kivu
