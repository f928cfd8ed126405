// DF readings as bearings.  The average is taken over unit vectors so that
// readings either side of north (350 and 10) average to north, not south;
// the sums use exact radians, so that a mean lying on a whole degree keeps
// it (with a slightly short degree the mean of 350 and 10 would be 359).
#include "kivu/decode/df_unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kivu/decode/answer_number.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::FloorInt;

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kWholeSlack = 1e-6;  // rounding noise below a whole number
constexpr float kSecondsPerDay = 86400;
constexpr float kBeamLifetimeS = 10800;

// Values outside 0-9 are pinned to the nearest end, so a field built from this stays one character
// wide: 12 gives "9", -1 gives "0".
char Digit(int value) { return static_cast<char>('0' + std::clamp(value, 0, 9)); }

std::string ThreeDigits(int value) { return textutil::Right("000" + std::to_string(value), 3); }

// A bearing of any size into 1-360 (whole turns off; 0 is 360).
double IntoCircle(double deg) {
  // fmod keeps the sign and leaves less than one turn, so a single addition is enough: -90 becomes
  // 270, and 720 becomes 0 and then 360.
  deg = std::fmod(deg, 360.0);
  if (deg <= 0) deg += 360.0;
  return deg;
}

}  // namespace

// Whole chunks are counted off until the rest is below the flood mark; the last chunk may
// overshoot, so the result is capped at what is waiting.
int DfDrainCount(int waiting) {
  int dropped = 0;
  while (waiting - dropped >= kDfFloodWaiting) dropped += kDfDrainChunk;
  return std::min(dropped, waiting);
}

void DfLineReader::take(std::string_view bytes) {
  held_.append(bytes);
  // The oldest bytes go first, so a line at the front may lose its beginning.
  if (held_.size() > kMaxHeld) held_.erase(0, held_.size() - kMaxHeld);
}

// Gives one line per call, without its CR; nullopt leaves the held bytes in place for a later
// call. With CR LF endings the LF stays behind as the first byte of the next line, which is why
// leading LFs are stripped.
std::optional<std::string> DfLineReader::next_line() {
  if (held_.size() < kLineWaiting) return std::nullopt;
  const std::size_t cr = held_.find('\r');
  if (cr == std::string::npos) return std::nullopt;
  std::string line = held_.substr(0, cr);
  held_.erase(0, cr + 1);
  while (!line.empty() && line[0] == '\n') line.erase(0, 1);
  return line;
}

std::optional<double> DfLineBearing(std::string_view line) {
  const std::size_t percent = line.find('%');
  const std::optional<double> value = AnswerNumber(percent == std::string_view::npos ? line : line.substr(percent + 1));
  if (!value || *value < 0 || *value >= 361) return std::nullopt;
  return *value;
}

std::optional<DfFix> TncDfjrLine(std::string_view line) {
  if (line.size() >= 12) return std::nullopt;
  const std::size_t percent = line.find('%');
  // Also refuses a line without "%", since npos is greater than 1.
  if (percent > 1) return std::nullopt;
  const std::optional<double> bearing = AnswerNumber(line.substr(percent + 1, 3));
  if (!bearing || *bearing < 0 || *bearing > 360) return std::nullopt;
  DfFix fix;
  fix.relative_deg = FloorInt(*bearing) % 360;
  fix.hits = 1;
  // For "%123/ Q5" this is index 7, the "5"; a line that ends earlier, or has no digit there,
  // keeps the default quality.
  const std::size_t quality_at = percent + 1 + 3 + 3;
  if (quality_at < line.size() && line[quality_at] >= '0' && line[quality_at] <= '9')
    fix.quality = std::min(8, line[quality_at] - '0');
  return fix;
}

void DfSums::add_bearing(double relative_deg) {
  // Turns a compass bearing, clockwise from north, into an angle counterclockwise from east: 0
  // becomes 90 degrees, so the sine sum grows to the north and the cosine sum to the east.
  const double a = (90.0 - relative_deg) * kRadPerDeg;
  sin_sum += std::sin(a);
  cos_sum += std::cos(a);
  ++count;
}

// Each character is one reading in steps of 22.5 degrees, the first range counting up and the
// second down: "D" (68) gives 90, "d" (100) gives 270. Other characters are skipped and not
// counted.
void DfSums::add_torve(std::string_view text) {
  for (char c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code >= 64 && code <= 79) add_bearing((code - 64) * 22.5);
    else if (code >= 96 && code <= 111) add_bearing((112 - code) * 22.5);
  }
}

std::optional<DfFix> AverageDfReadings(const DfSums& sums, DfHitRate rate, float device_refresh_s) {
  if (sums.count <= 0) return std::nullopt;
  const double refresh = std::max(1.0f, device_refresh_s);  // no division by a zero setting
  const double per_reading = rate == DfHitRate::kLines ? 4.0 : 1.0;
  DfFix fix;
  // Ten readings at kLines with a refresh of 5 s give 4 * 10 / 5 = 8, which is also the cap.
  fix.hits = std::min(8, FloorInt(per_reading * sums.count / refresh));
  const double n = sums.count;
  // The squared length of the mean vector: 1 when all readings agree, 0 when they cancel. Two
  // readings 90 degrees apart give 2 / 4 = 0.5, so quality 4.
  const double agreement = (sums.sin_sum * sums.sin_sum + sums.cos_sum * sums.cos_sum) / (n * n);
  fix.quality = std::clamp(FloorInt(agreement * 8 + kWholeSlack), 0, 8);
  const double mean = 90.0 - std::atan2(sums.sin_sum, sums.cos_sum) / kRadPerDeg;
  // The slack can lift 359.9999999 to 360, so the last % 360 is needed to bring it back to 0.
  fix.relative_deg = FloorInt(std::fmod(mean + 360.0, 360.0) + kWholeSlack) % 360;
  return fix;
}

int TrueFromRelative(int relative_deg, float vehicle_heading_deg) {
  double true_deg = relative_deg + static_cast<double>(vehicle_heading_deg);
  // An infinite sum would never leave the loops below.
  if (!std::isfinite(true_deg)) return 1;
  while (true_deg > 360) true_deg -= 360;
  while (true_deg < 0) true_deg += 360;
  const int whole = FloorInt(true_deg);
  // North worked out as 0 is told as 1, while an exact 360 stays 360.
  return whole == 0 ? 1 : whole;
}

TypedBearing TrueBearing(std::string_view typed, float vehicle_heading_deg, float mag_var_deg) {
  TypedBearing result;
  const std::string text = textutil::Ucase(textutil::Trim(typed));
  const std::optional<double> value = AnswerNumber(text);
  if (!value || *value < 0 || *value > 360) return result;
  double true_deg = *value;
  const char kind = text.empty() ? ' ' : text.back();
  if (kind == 'R') {
    // A heading of exactly 0 counts as not known, so a relative bearing is refused with the flag
    // set.
    if (vehicle_heading_deg == 0) {
      result.heading_missing = true;
      return result;
    }
    true_deg += vehicle_heading_deg;
  } else if (kind == 'M') {
    true_deg += mag_var_deg;
  }
  if (!std::isfinite(true_deg)) return result;
  int whole = FloorInt(true_deg);
  if (whole == 0 && kind != 'R' && kind != 'M') return result;  // a true "0": no bearing
  if (whole == 0) whole = 360;  // worked out to due north
  // "45R" with a heading of 350 makes 395, which comes out as "035".
  result.digits = ThreeDigits(FloorInt(IntoCircle(whole)));
  return result;
}

char DfRangeDigit(float range_miles) {
  // Written as a negated comparison so that NaN also ends here.
  if (!(range_miles >= 1) || !std::isfinite(range_miles)) return '0';
  // The digit is a power of two in miles, rounded down: 40 miles gives 5 (32). The small addition
  // keeps an exact power from falling one step.
  const int power = FloorInt(std::log2(static_cast<double>(range_miles)) + 0.00001);
  return std::to_string(std::max(power, 0))[0];
}

DfReport UnitDfReport(const DfFix& fix, float vehicle_heading_deg, float range_miles, std::string_view tag) {
  DfReport r;
  r.true_bearing = TrueFromRelative(fix.relative_deg, vehicle_heading_deg);
  r.hits = Digit(fix.hits);
  r.range = DfRangeDigit(range_miles);
  r.quality = Digit(fix.quality);
  r.tag = tag;
  return r;
}

DfReport TypedDfReport(std::string_view bearing_digits, std::string_view quality_key, float range_miles) {
  DfReport r;
  const int bearing = FloorInt(textutil::Val(bearing_digits));
  r.true_bearing = bearing >= 1 && bearing <= 360 ? bearing : FloorInt(IntoCircle(bearing));
  // Averaged readings stop at 8 hits, so they never produce this 9.
  r.hits = '9';
  r.range = DfRangeDigit(range_miles);
  if (quality_key.empty()) r.quality = '8';
  else r.quality = quality_key[0] >= '0' && quality_key[0] <= '9' ? quality_key[0] : '?';
  r.tag = kDfTagTyped;
  return r;
}

void WriteDfReport(textutil::Record<80>* record, const DfReport& report) {
  record->setCol(37, '\\');
  // The slashes land in columns 45 and 49, the bearing between them, hits, range and quality in
  // 50-52, and the tag from 53.
  record->setCols(45, "/" + ThreeDigits(report.true_bearing) + "/" + report.hits + report.range + report.quality +
                          report.tag);
}

std::string DfReportMessage(const DfReport& report) {
  return "DF Bearing/Hits-Quality = " + ThreeDigits(report.true_bearing) + "/" + report.hits + report.range +
         report.quality;
}

// Blanks the bearing and the three digits but leaves column 37 as it is.
void ClearDfBearing(textutil::Record<80>* record) { record->setCols(45, 53, "/       /"); }

bool BeamHeadingExpired(float beam_time_s, float now_s) {
  if (beam_time_s == 0) return false;
  float elapsed = now_s - beam_time_s;
  // The times are seconds of the day: set at 86000 and asked at 200, the difference of -85800
  // becomes 600.
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed > kBeamLifetimeS;
}

void FadeNumbering::advance(bool new_config) {
  if (new_config) {
    config = config >= 26 ? 1 : config + 1;
    number = 0;
  }
  // Numbers run 1 to 9, then 0, then 1 again; a new config starts at 1 because its 0 is advanced
  // here.
  number = number >= 9 ? 0 : number + 1;
}

std::string FadeNumbering::name(std::string_view own_call) const {
  const std::string call = textutil::Trim(own_call);
  // The call's last three characters, blank-padded on the left if shorter, keep the name at nine
  // characters: "KB7DE" gives "(7DE)" in front.
  return "(" + textutil::Right("   " + call, 3) + ")" + static_cast<char>('A' + config) + Digit(number) + "  ";
}

std::string FadePointRecord(std::string_view name, std::string_view zulu_stamp, std::string_view position_text) {
  return std::string(name) + " +" + std::string(zulu_stamp) + std::string(position_text) + "/Fade point";
}

}  // namespace kivu
