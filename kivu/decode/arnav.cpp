/*
 * Turns a burst of ARNAV records into one fixed-column position report. Begin resets the burst and
 * passes its first record to Record, which picks fields by column according to the leading letter
 * and keeps them as ready-made text. Finish then lays those texts over a template of zeros, so a
 * position that never came leaves its filler in place. Finish changes no state.
 */
#include "kivu/decode/arnav.h"

namespace kivu {
namespace {

constexpr std::size_t kWaypointLength = 25;  // a waypoint record is longer than this

// Characters first..last (1-based, from the record letter); "" when the
// record is shorter.
std::string Cols(std::string_view record, std::size_t first, std::size_t last) {
  // A short record gives "" instead of a partial field, which the digit checks below then reject.
  if (record.size() < last) return "";
  return std::string(record.substr(first - 1, last - first + 1));
}

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// DD + MM + "." + hh + letter from the fields at the given positions; "".
std::string Angle(std::string_view record, std::size_t hemisphere, std::size_t degrees, std::size_t width,
                  std::size_t minutes, std::size_t hundredths, std::string_view letters) {
  const std::string h = Cols(record, hemisphere, hemisphere);
  const std::string d = Cols(record, degrees, degrees + width - 1);
  const std::string m = Cols(record, minutes, minutes + 1);
  const std::string c = Cols(record, hundredths, hundredths + 1);
  if (h.empty() || letters.find(h[0]) == std::string_view::npos) return "";
  // Comparing as text works because m is exactly two digits by now: "59" passes, "60" does not.
  // "AN 48 0738" gives "4807.38N".
  if (!Digits(d) || !Digits(m) || !Digits(c) || m >= "60") return "";
  return d + m + "." + c + h;
}

// Course or speed: three characters, "000" when a "-" is among them.
std::string ThreeFigures(std::string_view record) {
  const std::string text = Cols(record, 2, 4);
  if (text.find('-') != std::string::npos) return "000";
  return Digits(text) ? text : "";
}

// A waypoint name fit for a monitor header: letters, digits and "-".
std::string WaypointName(std::string_view raw) {
  std::string name;
  for (char ch : raw) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-') name += ch;
    if (ch >= 'a' && ch <= 'z') name += static_cast<char>(ch - 'a' + 'A');
  }
  return name.empty() ? "WAYPT" : name;
}

// R from 1-based position `at` overwritten with text, growing as needed.
void Overwrite(std::string& r, std::size_t at, std::string_view text) {
  // Growing first keeps the replace inside the string. Positions start at 1; an at of 0 would wrap
  // round.
  if (r.size() < at - 1 + text.size()) r.resize(at - 1 + text.size(), ' ');
  r.replace(at - 1, text.size(), text);
}

}  // namespace

void ArnavDecoder::Begin(std::string_view first_record) {
  latitude_ = "0000.00N";
  course_.clear();
  speed_.clear();
  altitude_.clear();
  waypoint_.clear();
  letters_.clear();
  Record(first_record);
}

void ArnavDecoder::Record(std::string_view record) {
  // A line feed left over from the previous line's ending would otherwise be taken as the record
  // letter.
  if (!record.empty() && record.front() == '\n') record.remove_prefix(1);
  while (!record.empty() && (record.back() == '\r' || record.back() == '\n')) record.remove_suffix(1);
  if (record.empty()) return;
  const char letter = record.front();
  // Noted before the switch, so letters that are otherwise ignored show up in the trace too.
  letters_ += letter;
  switch (letter) {
    case 'A':
      // A bad angle keeps the earlier latitude, whereas a bad C or D record clears the course or
      // speed.
      if (std::string lat = Angle(record, 2, 4, 2, 7, 9, "NS"); !lat.empty()) latitude_ = lat;
      break;
    case 'B':
      if (std::string lon = Angle(record, 2, 4, 3, 8, 10, "EW"); !lon.empty()) longitude_ = lon;
      break;
    case 'C': course_ = ThreeFigures(record); break;
    case 'D': speed_ = ThreeFigures(record); break;
    case '@':
      // "@b 01234" becomes "/A=001234": the added 0 makes six digits of the five sent.
      if (Cols(record, 2, 2) == "b" && Digits(Cols(record, 4, 8))) altitude_ = "/A=0" + Cols(record, 4, 8);
      break;
    case 'W': {
      // This is only a first check: the longitude hundredths need column 27, so a record of 26
      // characters still fails in Angle.
      if (record.size() <= kWaypointLength) break;
      const std::string lat = Angle(record, 8, 10, 2, 13, 15, "NS");
      const std::string lon = Angle(record, 18, 20, 3, 24, 26, "EW");
      if (lat.empty() || lon.empty()) break;
      waypoint_ = WaypointName(Cols(record, 2, 6)) + ">KIVU:!" + lat + "/" + lon + "oWayPoint";
      break;
    }
    default: break;
  }
}

ArnavReport ArnavDecoder::Finish(std::string_view zulu_stamp, char symbol) const {
  std::string stamp(zulu_stamp.substr(0, 7));
  // The stamp must be exactly 7 characters, since the fixed positions 17 and 27 below count on it.
  stamp.resize(7, '0');
  std::string r = "@" + stamp + latitude_ + "/00000.00W/000/000/ARNAV";
  // Fills columns 17-26; with no longitude yet, only the "/" is written and "00000.00W" stays.
  Overwrite(r, 17, "/" + longitude_);
  // The symbol lands in column 27, and with course and speed of three digits each the altitude
  // starts at 35, running past the template's 40 characters to 43.
  Overwrite(r, 27, std::string(1, symbol) + course_ + "/" + speed_ + altitude_);
  ArnavReport report;
  report.info = r + "/ARNAV data";
  report.follow_up = waypoint_;
  report.trace = "Parsing these ARNAV ID's: " + letters_;
  return report;
}

}  // namespace kivu
