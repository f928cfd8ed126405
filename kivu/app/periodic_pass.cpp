/*
 * Runs the station's recurring work. One call of PeriodicPass refreshes the time stamps and then
 * takes its steps in a fixed order; steps with a timer or flag of their own return at once when
 * nothing is due. They share st.periodic, which holds the times of the last actions and the
 * pending requests, and measure their waits with SecondsSince on the platform clock. The load,
 * sector and text helpers supply the numbers and the text that the channel display and the meteor
 * scatter bursts use.
 */
#include "kivu/app/periodic_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/app/backup_file.h"
#include "kivu/station/dx_cluster.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/station/space_mode.h"
#include "kivu/station/tx_cycle.h"
#include "kivu/ui/mode_line.h"
#include "kivu/ui/plotting.h"
#include "kivu/station/messages.h"
#include "kivu/model/station.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/geometry.h"
#include "kivu/station/station_ports.h"
#include "kivu/model/timers.h"
#include "kivu/station/tnc_pause.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr float kInhibitSeconds = 400;
constexpr float kTncSilenceSeconds = 9;
constexpr float kScreenSaverSeconds = 300;
constexpr float kChannelPeriodSeconds = 15;
constexpr float kChannelStaleSeconds = 600;
constexpr float kGreyOutRecoverySeconds = 9999;

float Now(const Station& st) { return st.platform.clock.timer(); }

constexpr float kRadarLimit_px = 30000;
constexpr int kRadarColour = 12;

// The proximity radar: a circle of the radar range around the saved own
// position, on the map only.  The range is compared with coordinate
// differences in degrees (see the proximity alarm of the plotting), so the
// radius is range x Scale across the screen.
void DrawRadarCircle(Station& st) {
  if (st.screen.CurrentPage != Page::kMap) return;
  const float radius_px = st.periodic.RadarRange * st.projection.Scale * kPixelAspect;
  // Written as a negated "less than" so that a radius that is no number is refused along with one
  // too large.
  if (!(radius_px < kRadarLimit_px)) return;
  const ScreenPoint centre = ProjectPoint(st, st.settings.SavedLat, st.settings.SavedLon);
  st.platform.screen->circle(centre.x_px, centre.y_px, radius_px, kRadarColour);
}

void StartPass(Station& st) {
  // The wait uses the last random number drawn. The draw that ends this method is dropped here,
  // but it renews what last() gives the next pass, unless another step draws in between.
  st.periodic.NextPeriodic = Now(st) + st.platform.random.last();
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  st.platform.random.randomize_from_timer(Now(st));
  st.platform.random.rnd();
}

void RemoteInhibitStep(Station& st) {
  PeriodicState& p = st.periodic;
  // The selected slot lengthens the wait: with CurPos 25 transmitting comes back after 425
  // seconds, with no selection (-1) after 399.
  if (!p.TxInhibit || SecondsSince(Now(st), p.TxInhibitTime) <= kInhibitSeconds + st.CurPos) return;
  p.TxInhibit = false;
  st.XmtEnabled = true;
}

void TncSilenceStep(Station& st) {
  // Nothing here resets the time, so the step repeats on each pass while the TNC stays silent.
  if (SecondsSince(Now(st), st.periodic.LastTncLineTime) <= kTncSilenceSeconds) return;
  st.FixGot = false;
  if (st.settings.DxClusterMode) OrderDxMsgs(st);
}

void NetworkFileStep(Station& st) {
  const Settings& cfg = st.settings;
  if (cfg.NetPath.empty() || SecondsSince(Now(st), st.periodic.LastNetWrite) <= cfg.NetUpdatePeriod) return;
  // Stamped before the role is tested, so a station that is not the master restarts its period too
  // but writes no file.
  st.periodic.LastNetWrite = Now(st);
  if (cfg.NetRole == NetPart::kMaster) SaveBackup(st, false, cfg.NetPath + "KIVU.DAT");
}

void HourTickStep(Station& st) {
  // The first character of the record holds the hour plus 32, so 14 is stored as code 46.
  // RunHourTick has to renew this label, or the tick would run again on the next pass.
  const int label = static_cast<unsigned char>(st.tables.HeardHours[0].col(1)) - 32;
  const int hour = static_cast<int>(textutil::Val(st.stamps.LocalStamp.substr(2, 2)));
  if (label == hour) return;
  RunHourTick(st);
}

void AlarmStep(Station& st) {
  PeriodicState& p = st.periodic;
  if (p.AlarmStation < 0) return;
  // The tone sounds on each pass while an alarm station is set; the cursor and hook move only
  // once, until AlarmShown is cleared.
  AlertTone(st, 14);
  if (p.AlarmShown) return;
  p.AlarmShown = true;
  PutCursorOn(st, p.AlarmStation);
  st.Hooked = p.AlarmStation;
  if (st.keys.LastKey != "G") CentreOnStation(st, p.AlarmStation);
}

void ScreenSaverStep(Station& st) {
  if (!st.settings.ScreenSaver || SecondsSince(Now(st), st.keys.LastKeyTime) <= kScreenSaverSeconds) return;
  st.platform.screen->cls();
  st.platform.screen->print("ScrnSaved...");
  st.screen.ScreenSaved = true;
}

// " Channel Load is at 45%" on the bottom row, framed in green, yellow above
// 60 % and red above 90 %.
void ShowChannelLoad(Station& st, int load) {
  platform::Screen& s = *st.platform.screen;
  const int colour = load > 90 ? 12 : load > 60 ? 14 : 10;
  const int rows = st.screen.Lines;
  const float h = st.screen.RowPixels;
  s.color(15, 0);
  s.locate(rows, 56);
  // The text is cut to 24 characters from column 56, so it ends at column 79; the trailing blanks
  // wipe a longer figure shown before.
  s.print((" Channel Load is at" + textutil::StrText(static_cast<float>(load)) + "%   ").substr(0, 24));
  s.line(440, static_cast<int>(h * (rows - 1)), 639, static_cast<int>(h * rows) - 1, colour, platform::LineMode::kBox);
}

void ChannelLoadStep(Station& st) {
  PeriodicState& p = st.periodic;
  const float seconds = SecondsSince(Now(st), p.ChannelTime);
  if (seconds < kChannelPeriodSeconds) return;
  // A count 600 seconds old or more is not shown, only restarted. A load of 30 or less is not
  // drawn either.
  if (seconds < kChannelStaleSeconds) {
    const int load = ChannelLoadPercent(p.ChannelLines, seconds);
    if (load > 30 && !st.screen.Dozing) ShowChannelLoad(st, load);
  }
  p.ChannelLines = 0;
  p.ChannelTime = Now(st);
}

void GreyOutRecoveryStep(Station& st) {
  PeriodicState& p = st.periodic;
  if (!p.GreyOut && SecondsSince(Now(st), p.GreyOutOffTime) > kGreyOutRecoverySeconds) p.GreyOut = true;
}

void MeteorScatterStep(Station& st) {
  const Settings& cfg = st.settings;
  if (!st.XmtEnabled || !cfg.MeteorScatter || MeteorSector(Now(st)) != cfg.MeteorSector) return;
  // A duty of 24 gives 4, cut to 3, so about one pass in three sends; 50 gives about 1.96, roughly
  // every second pass; 99 gives 1, and each pass sends.
  const float m = std::min(100.0f / (cfg.MeteorDuty + 1), 3.0f);
  if (static_cast<int>(std::floor(st.platform.random.rnd() * m)) != 0) return;
  ShowCornerNote(st, " TRANSMITTING MSCATTER", 14);
  AlertTone(st, 1);
  platform::SerialPort* tnc = TncPort(st);
  const std::string text = textutil::ConverseSafe(MeteorText(st));  // written in converse, as SendToTnc writes
  // A duty of 50 gives 14 repeats. The pause in the loop runs even without a TNC port.
  const int times = static_cast<int>(std::floor(8 + cfg.MeteorDuty / 8));
  for (int i = 0; i < times; ++i) {
    if (tnc) tnc->write(text);
    TncPause(st, 0.05f);
  }
}

}  // namespace

int ChannelLoadPercent(int lines, float seconds) {
  // The factor 200 counts a line as two seconds of channel time: 3 lines in 15 seconds give 40.
  // The result can exceed 100.
  return seconds > 0 ? textutil::FloorInt(lines * 200.0f / seconds) : 0;
}

int MeteorSector(float timer_s) {
  // Sectors are quarters of a minute numbered from 1: second 37 falls in sector 3.
  const int second = textutil::FloorInt(timer_s) % 60;
  return second / 15 + 1;
}

std::string MeteorText(const Station& st) {
  const StationTables& t = st.tables;
  if (t.OutMsgCount == 1) {
    const std::string& line = t.OutMsgs[1];
    std::string text = line.size() > 13 ? line.substr(13) : "";
    // The last two characters are dropped; the length test keeps size() - 2 from wrapping round on
    // a shorter text.
    text = text.size() >= 2 ? text.substr(0, text.size() - 2) : "";
    return textutil::Rtrim(text);
  }
  return "]" + std::string(1, t.PosList[0].col(37)) + "[" + textutil::Rtrim(t.LatestList[0].cols(26, 80));
}

void PeriodicPass(Station& st) {
  // Must come first: HourTickStep reads the hour from the LocalStamp set here.
  StartPass(st);
  RemoteInhibitStep(st);
  TncSilenceStep(st);
  NetworkFileStep(st);
  NetconStep(st);
  HourTickStep(st);
  AlarmStep(st);
  ScreenSaverStep(st);
  TxCycle(st);
  UpdateModeLine(st);
  if (st.periodic.RadarRange > 0 && !st.screen.Dozing) DrawRadarCircle(st);
  st.periodic.BandFactor = st.settings.HfBand ? 2 : 1;
  PendingAckStep(st);
  if (st.periodic.LogSaveRequest) {
    // Cleared before the save, so a request raised while saving stays for the next pass.
    st.periodic.LogSaveRequest = false;
    SaveTrafficLog(st);
  }
  ChannelLoadStep(st);
  GreyOutRecoveryStep(st);
  SpaceAutoStep(st);
  MeteorScatterStep(st);
}

}  // namespace kivu
