// libFuzzer target of NMEA sentences and ARNAV bursts: the input's lines go
// to the NMEA decoder's state in turn as the own GPS and as packets of two
// stations, 0.7 s apart; a line that starts with STX opens an ARNAV burst
// whose records are the lines after it.  Every record the decoder plots must
// hold a position that reads back, a wrong checksum must never plot, a
// satellite of the SATS page must stand on the sky (and the sky stay within
// its limits), a plot must name its station, the pseudo-differential
// correction (on every other line) must keep positions readable, and the
// GPS output made from a plotted record must carry good checksums.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/arnav.h"
#include "kivu/decode/gps_output.h"
#include "kivu/decode/nmea_fix.h"
#include "kivu/decode/pseudo_dgps.h"
#include "kivu/decode/sats_page.h"

using namespace kivu::fuzzing;

namespace {

void CheckPlot(const kivu::NmeaPlot& plot) {
  const std::string line = plot.line.text();
  Require(plot.slot >= 0 && plot.slot <= 2, "a plot went to a slot nobody asked for", line);
  Require(kivu::LatLonOfText(plot.line.cols(19, 36)).has_value(), "a plotted position does not read back", line);
  const char kind = plot.line.col(11);
  Require(kind == '@' || kind == '/' || kind == '*', "a plotted time has no time kind", line);
  const kivu::GgaOut out = kivu::GgaOutSentences(plot.line, 12, 0, 0, 0);
  Require(!out.at_once.empty(), "no GPS output for a plotted record", line);
  for (const std::string& sentence : out.at_once)
    Require(kivu::CheckNmea(sentence).check == kivu::NmeaCheck::kGood, "GPS output with a bad checksum", sentence);
  Require(kivu::WaypointSentence(plot.line).find_first_of("*") == std::string::npos, "a waypoint with a star", line);
}

kivu::NmeaStation StationFor(int index) {
  kivu::NmeaStation station;
  station.slot = index % 3;
  station.own = station.slot == 0;
  station.call = station.own ? "N0CALL" : (station.slot == 1 ? "W1AW-9" : "KB1XYZ");
  station.source = station.own ? kivu::NmeaSource::kOwnGps : kivu::NmeaSource::kPacket;
  station.ssid_symbol = station.slot == 1 ? "/>" : (index % 5 == 0 ? "/\\" : "//");
  station.qrt = index % 7 == 0;
  station.zulu_stamp = "221235z";
  return station;
}

void CheckArnav(const kivu::ArnavDecoder& decoder) {
  const kivu::ArnavReport report = decoder.Finish("221235z", '>');
  Require(report.info.starts_with("@221235z") && report.info.ends_with("/ARNAV data"), "an ARNAV report lost its frame",
          report.info);
  if (report.follow_up.empty()) return;
  const std::size_t gt = report.follow_up.find(">KIVU:!");
  Require(gt != std::string::npos && gt > 0, "a waypoint line without its header", report.follow_up);
  for (char ch : report.follow_up.substr(0, gt))
    Require((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-', "a waypoint name forges a header",
            report.follow_up);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivu::NmeaFixState state;
  kivu::ArnavDecoder arnav;
  kivu::SatsSky sky;
  const kivu::PdcSurvey survey{{39.74, 104.99}, 0.77};
  bool in_burst = false;
  double now_s = 0;
  int index = 0;
  for (const std::string& line : FileLines(Bytes(data, size))) {
    now_s += 0.7;
    if (!line.empty() && line[0] == '\x02') {
      if (in_burst) CheckArnav(arnav);
      arnav.Begin(line.substr(1));
      in_burst = true;
      continue;
    }
    if (in_burst && !line.starts_with("$")) {
      arnav.Record(line);
      continue;
    }
    if (in_burst) CheckArnav(arnav);
    in_burst = false;
    if (index % 4 == 0) state.BeginRead();
    if (const auto expired = state.Expire(now_s)) CheckPlot(*expired);
    if (const auto part = kivu::ReadGsv(line)) sky.Take(*part);
    const auto satellites = sky.satellites();
    Require(satellites.size() <= kivu::SatsSky::kMaxTalkers * kivu::SatsSky::kMaxPerTalker, "the sky overflows", line);
    for (const kivu::SatelliteInView& sat : satellites)
      Require(sat.elevation_deg >= 0 && sat.elevation_deg <= 90 && sat.azimuth_deg >= 0 && sat.azimuth_deg < 360,
              "a satellite off the sky", line);
    const kivu::NmeaSentence sentence = kivu::ParseNmea(line);
    const kivu::NmeaStation station = StationFor(index);
    const kivu::NmeaOutcome out = state.Take(sentence, station, kivu::GpsChoiceOf(index % 3 == 0 ? 0 : 7), now_s,
                                             index % 2 == 0 ? std::optional(survey) : std::nullopt);
    Require(!(sentence.check == kivu::NmeaCheck::kWrong && !out.plots.empty()), "a wrong checksum plotted", line);
    for (const kivu::NmeaPlot& plot : out.plots) CheckPlot(plot);
    if (!out.plots.empty() && out.plots.back().slot == station.slot)
      Require(out.plots.back().call == station.call, "a plot names another station", line);
    if (out.pdc) Require(station.own, "another station measured the own GPS error", line);
    if (out.shown_speed_kn)
      Require(kivu::OwnMotionText(*out.shown_course_deg, *out.shown_speed_kn, index % 2 == 0).size() <= 16,
              "the course and speed overflow their box", line);
    if (out.own_course) Require(*out.own_course >= 0 && *out.own_course <= 360, "an own course off the compass", line);
    ++index;
  }
  if (in_burst) CheckArnav(arnav);
  if (const auto expired = state.Expire(now_s + 10)) CheckPlot(*expired);
  return 0;
}
