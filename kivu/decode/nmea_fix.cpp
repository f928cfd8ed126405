#include "kivu/decode/nmea_fix.h"

#include <cmath>

namespace kivu {

GpsChoice GpsChoiceOf(int setting) {
  if (setting == 7) return GpsChoice::kGgaOnly;
  if (setting == -7) return GpsChoice::kRmcOnly;
  return GpsChoice::kBoth;
}

std::string OwnMotionText(int course_deg, int speed_kn, bool metric) {
  constexpr double kMphPerKnot = 1.151;
  constexpr double kKphPerMph = 1.609;
  const double speed = speed_kn * kMphPerKnot * (metric ? kKphPerMph : 1.0);
  std::string course = std::to_string(course_deg);
  if (course.size() < 3) course.insert(0, 3 - course.size(), '0');
  return course + " @ " + std::to_string(std::lround(speed)) + (metric ? " KPH " : " MPH ");
}

bool GpsChoiceTakes(GpsChoice choice, NmeaKind kind, bool own_station) {
  if (!own_station) return true;
  switch (kind) {
    case NmeaKind::kGga:
    case NmeaKind::kGll:
    case NmeaKind::kVtg: return choice != GpsChoice::kRmcOnly;
    case NmeaKind::kRmc: return choice != GpsChoice::kGgaOnly;
    default: return true;
  }
}

void NmeaFixState::BeginRead() {
  fix_got_ = false;
  fix_complete_ = false;
}

NmeaOutcome NmeaFixState::Take(const NmeaSentence& s, const NmeaStation& station, GpsChoice choice,
                               double now_s, const std::optional<PdcSurvey>& pdc) {
  NmeaOutcome out;
  if (s.check == NmeaCheck::kWrong) {
    ++bad_checksums_;
    out.dropped = true;
    return out;
  }
  if (s.type.size() == 3) out.bottom_label = s.type + ":";
  out.comma_lost = s.comma_lost;
  if (!GpsChoiceTakes(choice, s.kind, station.own)) return out;
  switch (s.kind) {
    case NmeaKind::kRmz:
    case NmeaKind::kGlb:
      if (s.altitude_ft && station.slot >= 0) out.altitude_text = AltitudeText(*s.altitude_ft);
      break;
    case NmeaKind::kGga:
    case NmeaKind::kGll: TakeFix(s, station, now_s, pdc, out); break;
    case NmeaKind::kVtg: TakeVtg(s, station, now_s, out); break;
    case NmeaKind::kHdm:
      if (station.own && s.heading_deg) {
        out.heading_deg = s.heading_deg;
        own_course_ = *s.heading_deg;
        out.own_course = own_course_;
      }
      break;
    case NmeaKind::kRmc: TakeRmc(s, station, pdc, out); break;
    case NmeaKind::kOther: break;
  }
  return out;
}

std::optional<NmeaPlot> NmeaFixState::Expire(double now_s) {
  if (!pending_ || now_s - pending_->since_s <= kPendingLife_s) return std::nullopt;
  NmeaPlot plot = pending_->Plot();
  pending_.reset();
  return plot;
}

// A GGA or GLL fix: taken once per read of the own GPS (every packet is a
// read of its own), then waiting for its VTG.
void NmeaFixState::TakeFix(const NmeaSentence& s, const NmeaStation& station, double now_s,
                           const std::optional<PdcSurvey>& pdc, NmeaOutcome& out) {
  const bool own_read = station.source == NmeaSource::kOwnGps;
  if (own_read && fix_got_) return;
  if (own_read) fix_got_ = true;
  out.pause_s = kFixPause_s;
  const bool gga = s.kind == NmeaKind::kGga;
  out.log = gga || s.position.ok;  // a GGA is logged as it comes, a GLL when it gave a fix
  const bool loran = !gga && s.talker == "LC";
  if (loran) out.bottom_label = "LOR:";
  if (gga && own_read && station.own && s.time.present) out.time_mmss = s.time.mmss;
  if (!PositionRead(s, station, out)) {
    if (own_read) fix_got_ = false;
    return;
  }
  NmeaPlotFields fields = FieldsFor(s, station);
  if (gga) {
    fields.fix_text = s.ends_after_quality ? kPaccommGga : (s.quality == '1' ? kGoodGgaFix : kLastGpsFix);
    fields.altitude_ft = s.altitude_ft;
    fields.course_speed = "GGA/NUL";
  } else {
    fields.time_text = StampTimeText(station.source, station.zulu_stamp);
    fields.fix_text = loran ? kLastLoranFix : kLastGllFix;
    fields.course_speed = "GLL/NUL";
  }
  Correct(fields, station, pdc, out);
  if (pending_) out.plots.push_back(pending_->Plot());
  pending_ = Pending{station.slot, fields, now_s};
}

// The course and speed of the fix that waits for them.
void NmeaFixState::TakeVtg(const NmeaSentence& s, const NmeaStation& station, double now_s,
                           NmeaOutcome& out) {
  const bool waiting = pending_ && station.slot >= 0 && pending_->fields.call == station.call &&
                       now_s - pending_->since_s < kVtgWait_s;
  const bool own_read = station.source == NmeaSource::kOwnGps;
  if (own_read ? !fix_got_ : !waiting) return;
  if (own_read) fix_complete_ = true;
  Moved(s, station, out);
  if (!waiting) return;
  pending_->fields.course_speed = CourseSpeedText(s.course_deg, s.speed_kn, "VTG/ERR");
  out.plots.push_back(pending_->Plot());
  pending_.reset();
}

void NmeaFixState::TakeRmc(const NmeaSentence& s, const NmeaStation& station,
                           const std::optional<PdcSurvey>& pdc, NmeaOutcome& out) {
  const bool own_read = station.source == NmeaSource::kOwnGps;
  if (own_read) fix_complete_ = true;
  out.log = true;
  if (own_read && station.own && s.time.present) out.time_mmss = s.time.mmss;
  if (!PositionRead(s, station, out)) return;
  Moved(s, station, out);
  NmeaPlotFields fields = FieldsFor(s, station);
  fields.fix_text = s.old_fix ? kOldRmcFix : kGoodRmcFix;
  fields.course_speed = CourseSpeedText(s.course_deg, s.speed_kn, "NUL/NUL");
  Correct(fields, station, pdc, out);
  out.plots.push_back({station.slot, station.call, NmeaPlotLine(fields)});
}

// The own course follows the GPS while the station moves faster than 2 knots.
void NmeaFixState::Moved(const NmeaSentence& s, const NmeaStation& station, NmeaOutcome& out) {
  if (!station.own || !s.course_deg || !s.speed_kn) return;
  if (*s.speed_kn > kCourseSpeed_kn) {
    own_course_ = *s.course_deg;
    out.own_course = own_course_;
  }
  if (*s.speed_kn > 0) {
    out.shown_course_deg = s.course_deg;
    out.shown_speed_kn = s.speed_kn;
  }
}

// Pseudo-differential correction: the own fix against the surveyed spot
// measures the error (the own record keeps what the GPS said); every other
// station's position gets the error added.
void NmeaFixState::Correct(NmeaPlotFields& fields, const NmeaStation& station,
                           const std::optional<PdcSurvey>& pdc, NmeaOutcome& out) {
  if (!pdc) return;
  if (!station.own) {
    fields.position = pdc_.Correct(fields.position);
    return;
  }
  if (const std::optional<Degrees2> measured = LatLonOfText(fields.position))
    out.pdc = pdc_.OwnFix(*measured, pdc->surveyed, pdc->cos_lat);
}

// True when the sentence gave a position that may be used.
bool NmeaFixState::PositionRead(const NmeaSentence& s, const NmeaStation& station, NmeaOutcome& out) {
  if (s.position.ok && station.slot >= 0) {
    out.fix_notice = " Got good " + s.type + " fix...";
    return true;
  }
  if (!s.position.ok && station.own) out.bad_position_notice = BadLatLonNotice(s.position.read_so_far);
  return false;
}

NmeaPlotFields NmeaFixState::FieldsFor(const NmeaSentence& s, const NmeaStation& station) const {
  NmeaPlotFields fields;
  fields.call = station.call;
  fields.source = station.source;
  fields.time_text = NmeaTimeText(station.source, s.time, station.zulu_stamp);
  fields.position = s.position.text;
  fields.ssid_symbol = station.ssid_symbol;
  fields.qrt = station.own && station.qrt;
  return fields;
}

}  // namespace kivu
