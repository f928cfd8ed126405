#pragma once
// Direction finding without the port: the DF units' lines and characters as
// bearings relative to the vehicle, their average over a reading pass with
// its hits and quality, true bearings from relative and magnetic ones, the
// DF report in the own record, and the fade points' names.
//
// Doppler Systems and DFjr units send one bearing a line, the number after
// the first "%" (or the whole line): "%045/7" is 45 degrees to the right of
// the vehicle's nose.  A TORVE unit sends one character a bearing in
// sixteenths of a turn: "@" (0) to "O" (15) clockwise, and "`" (16, that is
// 0) down to "o" (1) mirrored.
#include <optional>
#include <string>
#include <string_view>

#include "shared/text/record.h"

namespace kivu {

inline constexpr const char* kNoVehicleHeading = "No Vehicle Heading. DF fix IGNORED.";
inline constexpr const char* kNoHeadingForRelative =
    "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!";
inline constexpr const char* kDfBearingPrompt = "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)";
inline constexpr const char* kDfQualityPrompt = "Enter Quality (1 to 8) [8]";
inline constexpr const char* kHeadingPrompt = "Your Vehicle heading (End with M for magnetic)";
inline constexpr const char* kBeamCanceled = "Beam heading canceled after 3 hours";

// The tags a DF report ends with.
inline constexpr const char* kDfTagUnit = "/DSInc DF";   // Doppler Systems or DFjr on port 2
inline constexpr const char* kDfTagTorve = "/TORVE DF";  // TORVE unit
inline constexpr const char* kDfTagTncDfjr = "/DFjr";    // DFjr lines on the TNC port
inline constexpr const char* kDfTagTyped = "/DFreport";  // a bearing typed by hand

// ---- Before reading: a unit that floods the port ----
inline constexpr int kDfFloodWaiting = 254;  // from this many characters waiting ...
inline constexpr int kDfDrainChunk = 80;     // ... they are dropped 80 at a time
inline constexpr int kDfFewWaiting = 8;      // fewer waiting: the reader pauses a second first
// How many of the characters waiting are read and dropped.
int DfDrainCount(int waiting);

// ---- Doppler Systems and DFjr lines ----
// Lines are read while at least 6 characters wait; a line ends at its CR
// and the LF after it is dropped.
class DfLineReader {
 public:
  static constexpr std::size_t kLineWaiting = 6;
  static constexpr std::size_t kMaxHeld = 2048;
  void take(std::string_view bytes);
  // The next complete line while at least 6 characters are held.
  std::optional<std::string> next_line();
  // Part of a line is held, its end not come yet.
  bool holds_part_line() const { return !held_.empty(); }

 private:
  std::string held_;
};

// The relative bearing of a line; nothing for a line that holds no number
// or a reading outside 0-360 (a unit sends no negative bearings: such a
// reading is noise on the line, as is one of 361 or more).
std::optional<double> DfLineBearing(std::string_view line);

// ---- The average of a reading pass ----
struct DfSums {
  double sin_sum = 0;
  double cos_sum = 0;
  int count = 0;
  void add_bearing(double relative_deg);
  // Every TORVE character of text; the others are ignored.
  void add_torve(std::string_view text);
};

enum class DfHitRate {
  kLines,       // Doppler Systems, DFjr: hits = INT(4 x count / DeviceRefresh)
  kCharacters,  // TORVE: hits = INT(count / DeviceRefresh)
};

struct DfFix {
  int relative_deg = 0;  // 0-359, the mean bearing's whole part
  int hits = 0;          // 0-8
  int quality = 0;       // 0-8: 8 when all readings agree, 0 for opposite ones
};
// The mean of the readings; nothing when there were none.
std::optional<DfFix> AverageDfReadings(const DfSums& sums, DfHitRate rate, float device_refresh_s);

// A DFjr line among the TNC's monitor lines: shorter than 12 characters,
// "%" at position 1 or 2, the bearing the number in the 3 characters after
// it and the quality the digit 4 characters after those ("%123 Q=7"): one
// reading, relative to the vehicle, with one hit.  Nothing for any other
// line or a bearing outside 0-360.
std::optional<DfFix> TncDfjrLine(std::string_view line);

// ---- True bearings ----
// The true bearing of a relative one from the unit: relative + heading,
// always 1-360 (a bearing that comes out as 0 is reported as 1).
int TrueFromRelative(int relative_deg, float vehicle_heading_deg);

struct TypedBearing {
  std::string digits = "000";   // "001"-"360"; "000" means no bearing (ignored)
  bool heading_missing = false;  // "R" typed while the heading is 0
};
// A typed bearing: ending in "R" relative to the vehicle heading, in "M"
// magnetic (MagVar added, west negative), otherwise true.  Answers that are
// not a number or lie outside 0-360 give "000".
TypedBearing TrueBearing(std::string_view typed, float vehicle_heading_deg, float mag_var_deg);

// ---- The DF report in a record ----
// The range digit: the first digit of INT(log2(range in miles) + 0.00001),
// 0 for ranges below 2 miles; the bearing line drawn is 2^R miles long.
char DfRangeDigit(float range_miles);

struct DfReport {
  int true_bearing = 1;  // 1-360
  char hits = '0';       // 0-8 from a unit, 9 typed
  char range = '0';
  char quality = '0';    // 0-8, "?" typed as no digit
  std::string tag;
};
DfReport UnitDfReport(const DfFix& fix, float vehicle_heading_deg, float range_miles, std::string_view tag);
// A typed bearing ("035") with the quality key as typed ("" gives 8).
DfReport TypedDfReport(std::string_view bearing_digits, std::string_view quality_key, float range_miles);

// Column 37 "\" and from column 45 "/", the bearing, "/", N, R, Q and the tag.
void WriteDfReport(textutil::Record<80>* record, const DfReport& report);
// "DF Bearing/Hits-Quality = 060/848" for the message row.
std::string DfReportMessage(const DfReport& report);
// An omni reading: columns 45-53 "/", seven blanks and "/".
void ClearDfBearing(textutil::Record<80>* record);

// A bearing typed by hand is cancelled 3 hours after it was typed; times are
// clock seconds since midnight (the clock wraps).
bool BeamHeadingExpired(float beam_time_s, float now_s);

// ---- Fade points ----
// The fade-point numbering: a letter per antenna or receiver configuration
// ("A" until the first new one, then "B" to "[" and round again to "B") and
// a digit within it (1 to 9, then 0).
struct FadeNumbering {
  int config = 0;  // 0, then 1-26
  int number = 0;  // 0-9
  // One more fade point, in a new configuration when new_config.
  void advance(bool new_config);
  // "(" + the last three characters of the own call + ")" + letter + digit
  // + two blanks: the object's 9-character name.
  std::string name(std::string_view own_call) const;
};
// The object record of a fade point: name, " +", the Zulu stamp, the
// position text of the cursor (columns 19-37) and "/Fade point".
std::string FadePointRecord(std::string_view name, std::string_view zulu_stamp, std::string_view position_text);

}  // namespace kivu
