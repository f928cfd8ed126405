#pragma once
// What the station makes of each NMEA sentence: which sentences it takes
// (GpsChoice), the position record a fix gives, and the pairing of a GGA or
// GLL fix with the VTG sentence that brings its course and speed.  A state
// object fed with sentences and clock times; it draws, sends and stores
// nothing itself: the outcome says what the station is to do, in order.
//
// A GGA or GLL fix waits as the pending line up to 2.2 s for the VTG of the
// same station; a pending line older than 2.3 s is plotted as it stands
// ("GGA/NUL").  An RMC fix carries course and speed and is plotted at once.
//
// The station's DecodeNmea(sentence, offset, call) is then: the slot of the
// call (FindPos, else AddPos), its SsidSymbol, QRT and ZuluStamp into an
// NmeaStation (source kPacket when offset > 4); ParseNmea of the sentence
// from offset + 1; Take; and the outcome applied in its order (label, pause,
// notices, plots with PdcCorrect, altitude and heading columns, OwnCourse,
// Timesync when asked for, the NMEA log).  ReadGpsPort calls BeginRead before
// each read and reads until fix_complete(); the main loop calls Expire.
#include <optional>
#include <string>
#include <vector>

#include "kivu/decode/nmea_plot_line.h"
#include "kivu/decode/nmea_sentence.h"
#include "kivu/decode/pseudo_dgps.h"
#include "shared/text/record.h"

namespace kivu {

// Which position sentences of the own GPS are used: 0 both GGA and RMC, 7
// GGA only (RMC ignored), -7 RMC only (GGA, GLL and VTG ignored).  Sentences
// heard in packets are always used.
enum class GpsChoice { kBoth, kGgaOnly, kRmcOnly };
GpsChoice GpsChoiceOf(int setting);
bool GpsChoiceTakes(GpsChoice choice, NmeaKind kind, bool own_station);

// The station a sentence is about.
struct NmeaStation {
  std::string call;                 // own call, or the packet's source
  int slot = -1;                    // its PosList slot; -1 when the list has no room
  bool own = false;                 // the own station
  NmeaSource source = NmeaSource::kOwnGps;
  std::string ssid_symbol = "//";   // SsidSymbol for the slot
  bool qrt = false;                 // the own station is off the air
  std::string zulu_stamp = "000000z";
};

// A record to store and draw.  A fix that waited for its VTG may be plotted
// after the list has moved (a full list evicts its oldest entry, the operator
// deletes one): the station finds the slot again by the call, and drops the
// record when the call has gone.
struct NmeaPlot {
  int slot = -1;     // the slot when the fix was taken
  std::string call;  // the station it is for
  textutil::Record<80> line;
};

// The pseudo-differential correction in force (the setup "Pseudo" mode with
// a surveyed own position): the own GPS's fixes measure the error, every
// other station's fix is corrected by it.
struct PdcSurvey {
  Degrees2 surveyed;   // where the own station really stands
  double cos_lat = 1;  // of the map view: widens the longitude's warning limit
};

// The own course and speed as the screen shows them: "333 @ 69 MPH ", or
// with metric units "333 @ 111 KPH ".
std::string OwnMotionText(int course_deg, int speed_kn, bool metric);

struct NmeaOutcome {
  bool dropped = false;             // its checksum was there and wrong: nothing else done
  std::string bottom_label;         // type + ":" ("LOR:" for a LORAN fix); "" leaves it
  double pause_s = 0;               // the decoder's pause before it reads a fix
  std::vector<NmeaPlot> plots;      // records to store and draw now, in this order
  std::optional<std::string> altitude_text;  // RMZ/GLB: into columns 63-71 of the slot
  std::optional<int> heading_deg;   // HDM of the own GPS: columns 38-40 of the own record
  std::optional<int> own_course;    // the new OwnCourse
  std::optional<std::string> time_mmss;  // own GPS time, minutes and seconds (Timesync)
  std::string bad_position_notice;  // own station: "BAD NMEA L/L: ..."
  bool comma_lost = false;          // " Can't find comma " to show
  std::string fix_notice;           // " Got good GGA fix..."; LastDeviceRead is set with it
  bool log = false;                 // the call and the sentence go to the NMEA log
  // The own station's course and speed once its fix is complete (speed above 0).
  std::optional<int> shown_course_deg, shown_speed_kn;
  std::optional<PdcOwnFix> pdc;     // the own fix measured the pseudo-differential error
};

class NmeaFixState {
 public:
  static constexpr double kVtgWait_s = 2.2;
  static constexpr double kPendingLife_s = 2.3;
  static constexpr double kFixPause_s = 0.2;
  static constexpr int kCourseSpeed_kn = 2;  // OwnCourse follows above this speed

  // A new read of the own GPS: no position accepted yet, no fix complete.
  void BeginRead();
  NmeaOutcome Take(const NmeaSentence& sentence, const NmeaStation& station, GpsChoice choice,
                   double now_s, const std::optional<PdcSurvey>& pdc = std::nullopt);
  // The pending line, once older than 2.3 s, plotted unchanged.
  std::optional<NmeaPlot> Expire(double now_s);

  bool WaitsForVtg() const { return pending_.has_value(); }
  bool fix_got() const { return fix_got_; }
  bool fix_complete() const { return fix_complete_; }
  int own_course() const { return own_course_; }
  const Degrees2& pdc_error() const { return pdc_.error(); }
  long bad_checksums() const { return bad_checksums_; }

 private:
  // The fix waiting for its VTG, known by its station's call.
  struct Pending {
    int slot = -1;
    NmeaPlotFields fields;
    double since_s = 0;
    NmeaPlot Plot() const { return {slot, fields.call, NmeaPlotLine(fields)}; }
  };

  void TakeFix(const NmeaSentence& s, const NmeaStation& station, double now_s,
               const std::optional<PdcSurvey>& pdc, NmeaOutcome& out);
  void TakeVtg(const NmeaSentence& s, const NmeaStation& station, double now_s, NmeaOutcome& out);
  void TakeRmc(const NmeaSentence& s, const NmeaStation& station, const std::optional<PdcSurvey>& pdc,
               NmeaOutcome& out);
  void Correct(NmeaPlotFields& fields, const NmeaStation& station, const std::optional<PdcSurvey>& pdc,
               NmeaOutcome& out);
  void Moved(const NmeaSentence& s, const NmeaStation& station, NmeaOutcome& out);
  bool PositionRead(const NmeaSentence& s, const NmeaStation& station, NmeaOutcome& out);
  NmeaPlotFields FieldsFor(const NmeaSentence& s, const NmeaStation& station) const;

  std::optional<Pending> pending_;
  PseudoDgps pdc_;  // the smoothed error lasts while the program runs
  bool fix_got_ = false;
  bool fix_complete_ = false;
  int own_course_ = 0;
  long bad_checksums_ = 0;
};

}  // namespace kivu
