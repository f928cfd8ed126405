// Weather reports heard on the air.
//
// Raw station records relayed in a packet (the record itself is read by
// DecodeWeatherRecord, kivu/model/weather_record.cpp):
//   KB6WX>KIVU:*A108500000012                        Ultimeter II, 14
//   KB6WY>KIVU,WIDE*:!!0040009C030200152794000001F4000000000000   Ultimeter 2000
//   KB6WZ>KIVU:$ULTW0040009C03020015279400000000000001F400000000  packet form
//   The record is taken from the header's ":" on (the packet form from its
//   fourth character, past ":$U", so that its fields stand where the "!!"
//   form has them).  The station gets the weather symbol in column 37 and,
//   when the record is of a known kind, a plot line of its stored record
//   with "@" + the Zulu stamp in 11-18 and the report from 37 on:
//   KB6WX     @221200z0000.00N/00000.00W_225/016/T077#0018p...g...dUIIr
//
// Positionless reports from a station already in PosList:
//   KC2WXS>KIVU:_12221200c220s004g005t077
//   information  1 "_", 2-3 month, 4-9 day hour minute, 10 "c",
//   11-13 wind direction, 14 "s", 15- speed and the values after it
//   record       1-37 as stored, 12-17 the day hour minute, 38-40 the wind
//   direction, 41 "/", 42- the report from its speed on:
//   KC2WXS    @221200/0000.00N/00000.00W/220/004g005t077
//   A report cut before its wind direction leaves the stored values.
//
// Position reports from weather stations are decoded in position_report.cpp;
// WeatherPositionReport only decides what of their weather columns is kept.
#include "kivu/station/weather_reports.h"

#include "kivu/model/station.h"
#include "kivu/decode/packet_line.h"
#include "kivu/model/weather_record.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr int kPacketFormSkip = 2;  // the packet form's record starts at its third character
constexpr int kAlarmColour = 12;
constexpr std::size_t kPositionlessWindEnd = 13;  // information positions 11-13: the wind direction

// The PosList slot of the line's source (the text before the ">" found from
// position 4, without a trailing "*"), -1 when absent.
int SourceSlot(const Station& st, const std::string& line) {
  const int gt = textutil::Instr(4, line, ">");
  if (gt < 2) return -1;
  std::string source = Left(line, gt - 1);
  if (source.back() == '*') source.pop_back();
  return FindPos(st.tables, source);
}

}  // namespace

void DecodeRawWeather(Station& st, const std::string& src_call, const std::string& line, int length_code,
                      int start, DecoderResult* result) {
  st.errors.TraceText = "rawuii";
  result->BottomLabel = "WX:";
  const int from = length_code == kRelayedUltimeterPacket ? start + 1 + kPacketFormSkip : start;
  const std::string report = DecodeWeatherRecord(st, Mid(line, from), length_code);
  int slot = FindPos(st.tables, src_call);
  if (slot < 0) slot = AddPos(st.tables, src_call, st.PendingSlot, st.Hooked);
  Line80& stored = st.tables.PosList[static_cast<std::size_t>(slot)];
  stored.setCol(37, '_');
  if (report.empty()) return;
  Line80 plot = stored;
  plot.setCols(11, "@" + st.stamps.ZuluStamp);
  plot.setCols(37, 80, report);
  result->PlotLine = plot.text();
  result->CurPos = slot;
  result->PlotRequest = true;
}

void DecodePositionlessWeather(Station& st, const std::string& line, int info_pos, DecoderResult* result) {
  const int slot = SourceSlot(st, line);
  if (slot < 1) return;
  const std::string info = Mid(line, info_pos + 1);
  if (info.size() < kPositionlessWindEnd) return;  // cut before the wind: the stored values stay
  Line80 plot;
  plot.assign(st.tables.PosList[static_cast<std::size_t>(slot)].cols(1, 37) + Mid(info, 11, 3) + "/" + Mid(info, 15));
  plot.setCols(12, Mid(info, 4, 6));  // day, hour, minute; a cut report leaves the rest
  result->PlotLine = plot.text();
  result->CurPos = slot;
  result->PlotRequest = true;
}

int WeatherPositionReport(Station& st, bool station_known, std::string* plot_line) {
  if (!station_known || Mid(*plot_line, 45, 2) == "/T") {
    return WeatherAlarmTest(st, *plot_line, 0) == kAlarmColour ? kAlarmColour : 0;
  }
  *plot_line = Left(*plot_line, 37);
  return 0;
}

}  // namespace kivu
