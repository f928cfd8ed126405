#pragma once
// NMEA 0183 sentences as a GPS or LORAN receiver sends them, and the field
// readers the decoder uses on them.  A sample:
//
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//    ^^talker ^^^type, then comma-separated fields, "*" + two hex digits.
//
// The checksum is the exclusive-or of every character between "$" and "*".
// Receivers that omit it (older units, some TNCs passing GPS data on) are
// still read; a checksum that is there and wrong marks a line with bit
// errors, which is dropped rather than allowed to move a station.
#include <string>
#include <string_view>
#include <vector>

namespace kivu {

// The two upper-case hex digits of the checksum of text (the characters
// between "$" and "*").
std::string NmeaChecksum(std::string_view text);

enum class NmeaCheck { kGood, kMissing, kWrong };

// A sentence split from its checksum: body is the text from "$" up to (not
// including) the "*", with any trailing line end or blanks taken off.
struct CheckedSentence {
  NmeaCheck check = NmeaCheck::kMissing;
  std::string body;
};
// A "*" must be followed by exactly two hex digits (either case) and nothing
// but blanks or a line end; anything else counts as a wrong checksum.
CheckedSentence CheckNmea(std::string_view sentence);

// Reads fields one after another.  Taking the next field finds the next
// comma from the current position and steps past it; a missing comma or an
// empty field sets the error flag.  Positions are 1-based in the sentence
// body; one outside 1..99 (no standard sentence is that long) tells
// " Can't find comma ", restarts at 1 and sets the error flag, so that
// nothing read from an overlong line is used.
class NmeaFields {
 public:
  static constexpr int kLastPosition = 99;
  static constexpr const char* kCommaLost = " Can't find comma ";

  // start: the position the first comma search begins at.
  NmeaFields(std::string_view body, int start) : body_(body), pos_(start) {}

  // The next field's text ("" when missing or empty, the error flag set).
  std::string Next();
  // The next field, its emptiness not counted as an error (optional fields).
  std::string NextOptional();
  // Whether a comma follows the current position at all.
  bool MoreFields() const;

  bool error() const { return error_; }
  void clear_error() { error_ = false; }
  void raise_error() { error_ = true; }
  bool comma_lost() const { return comma_lost_; }

 private:
  std::string Take(bool required);

  std::string body_;
  int pos_ = 1;
  bool error_ = false;
  bool comma_lost_ = false;
};

// The time field ("hhmmss" or "hhmmss.ss"): HHMM for the time text and MMSS
// for clock setting.  A field that is missing, empty or not a time of day is
// absent (present false); the time text then shows "*******/".
struct NmeaTimeField {
  bool present = false;
  std::string hhmm;  // 4 digits
  std::string mmss;  // 4 digits
};
NmeaTimeField NmeaTime(NmeaFields& fields);

// Latitude (first 7 characters, DDMM.mm), hemisphere, longitude (first 8,
// DDDMM.mm), hemisphere: "DDMM.mmN/DDDMM.mmW" (18 characters).  ok is false
// when a field is missing or empty, a hemisphere is not N/S or E/W, or the
// numbers are not degrees and minutes; read_so_far is the text read up to
// the error, for the operator's notice.
struct NmeaPosition {
  bool ok = false;
  std::string text;         // 18 characters when ok
  std::string read_so_far;  // what was read before a fault
};
NmeaPosition NmeaLatLon(NmeaFields& fields);

// "BAD NMEA L/L: " + the text read so far, padded to 19.
std::string BadLatLonNotice(std::string_view read_so_far);

}  // namespace kivu
