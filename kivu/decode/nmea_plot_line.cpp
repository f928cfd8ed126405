/*
 * Builds the 80-column position record and the fixed-width texts that go into it. The time,
 * course/speed and altitude functions turn values into text, which reaches NmeaPlotLine through
 * NmeaPlotFields. Their clamping and zero-filling matter because a reader finds each part by its
 * column alone.
 */
#include "kivu/decode/nmea_plot_line.h"

#include <cstdio>

namespace kivu {
namespace {

constexpr int kSymbolCol = 37;
constexpr int kCourseCol = 38;
constexpr int kSpeedCol = 42;
constexpr int kLastCourseCol = 44;
constexpr int kTagCol = 45;
constexpr int kFixCol = 50;
constexpr int kAltitudeCol = 63;

std::string ThreeDigits(int value) {
  char text[8];
  // The clamp holds the text to three characters, so -5 gives "000" and 1200 gives "999".
  std::snprintf(text, sizeof text, "%03d", value < 0 ? 0 : (value > 999 ? 999 : value));
  return text;
}

}  // namespace

textutil::Record<80> NmeaPlotLine(const NmeaPlotFields& f) {
  textutil::Record<80> line;
  line.setCols(1, 9, f.call);
  line.setCols(11, 18, f.time_text);
  line.setCols(19, 36, f.position);
  line.setCol(kSymbolCol, f.ssid_symbol.size() >= 2 ? f.ssid_symbol[1] : '/');
  line.setCols(kCourseCol, kLastCourseCol, f.course_speed);
  // Written after course and speed so that it replaces only the speed: "054/005" becomes
  // "054/QRT".
  if (f.qrt) line.setCols(kSpeedCol, "QRT");
  // A station with the symbol "/\" gets no source tag, fix text or altitude.
  if (f.ssid_symbol == "/\\") return line;
  line.setCols(kTagCol, f.source == NmeaSource::kPacket ? "/raw*" : "/KIVU");
  line.setCols(kFixCol, f.fix_text);
  if (f.altitude_ft) line.setCols(kAltitudeCol, AltitudeText(*f.altitude_ft));
  return line;
}

std::string NmeaTimeText(NmeaSource source, const NmeaTimeField& time, std::string_view zulu_stamp) {
  if (!time.present) return "*******/";
  std::string day(zulu_stamp.substr(0, 2));
  day.resize(2, '0');
  return std::string(source == NmeaSource::kPacket ? "/" : "@") + day + time.hhmm + "z";
}

std::string StampTimeText(NmeaSource source, std::string_view zulu_stamp) {
  std::string stamp(zulu_stamp.substr(0, 7));
  stamp.resize(7, '0');
  return std::string(source == NmeaSource::kPacket ? "/" : "@") + stamp;
}

std::string CourseSpeedText(std::optional<int> course_deg, std::optional<int> speed_kn,
                            std::string_view missing) {
  // One absent value discards the other too.
  if (!course_deg || !speed_kn) return std::string(missing);
  return ThreeDigits(*course_deg) + "/" + ThreeDigits(*speed_kn);
}

std::string AltitudeText(int feet) {
  char text[16];
  if (feet < 0) {
    // The minus takes one of the six places, so the limit here is 99999.
    std::snprintf(text, sizeof text, "-%05d", -feet > 99999 ? 99999 : -feet);
  } else {
    std::snprintf(text, sizeof text, "%06d", feet > 999999 ? 999999 : feet);
  }
  return std::string("/A=") + text;
}

}  // namespace kivu
