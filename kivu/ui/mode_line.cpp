/*
 * Keeps the status displays along the screen's edges current: transmit countdowns, clock, page
 * time stamp, digipeat warning and mode box. UpdateModeLine runs the whole pass in a fixed order,
 * and ShowClockBox repeats just the countdown and clock part. The texts are built by functions
 * that only read the station, and separate routines put them on screen. Whether a TNC is present
 * decides if countdowns appear at all; the digipeat check also needs transmitting to be switched
 * on. Between passes the code here carries its progress in the transmit state, as the number of
 * query sends left and the time of the next digipeat check.
 */
#include "kivu/ui/mode_line.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/model/timers.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/station/send_to_tnc.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;
using textutil::Right;

constexpr float kHalfDay_s = 43200;
constexpr float kDigiCheckDelay_s = 13;
// Added to the present time after a check, which with the delay above keeps the next one at least
// 3613 s away unless DigiCheckTime is set anew.
constexpr float kDigiCheckHold_s = 3600;
constexpr float kOwnHeardLimit_s = 23;
constexpr int kTxBoxColour = 12;
constexpr int kTxOffBoxColour = 13;

// Seconds from ref to now on the clock that wraps at midnight: a reference
// set ahead (a check pushed forward) stays negative, one from just before
// midnight counts across it.
float ClockElapsed(float now_s, float ref_s) {
  // With ref 86390 and now 10 the difference is -86380, below minus half a day, so a day is added
  // and 20 s result. A reference 3600 s ahead gives -3600 and is left as it is.
  float elapsed = now_s - ref_s;
  if (elapsed < -kHalfDay_s) elapsed += kSecondsPerDay;
  return elapsed;
}

// CountdownText calls this only from 600 s up, so the first mark needs no lower limit; the last
// one also stands for everything beyond an hour.
char TensOfMinutesMark(int seconds) {
  if (seconds < 1200) return '\'';
  if (seconds < 1800) return '"';
  if (seconds < 2400) return static_cast<char>(240);
  if (seconds < 3000) return 'f';
  return static_cast<char>(175);
}

// Pads or cuts to exactly two characters, so that a short value wipes out the longer one printed
// before it.
std::string TwoColumns(const std::string& value) { return Left(value + "  ", 2); }

std::string Countdown(const std::string& label, float due_s, float now_s) {
  return label + TwoColumns(CountdownText(due_s - now_s));
}

bool TransmitConfigured(const Station& st) { return st.settings.TncPresent; }
bool Transmitting(const Station& st) { return st.XmtEnabled && TransmitConfigured(st); }

void PrintAt(Station& st, int row, int col, const std::string& text) {
  st.platform.screen->locate(row, col);
  st.platform.screen->print(text);
}

void ShowCountdowns(Station& st) {
  const int colour = st.XmtEnabled ? kTxBoxColour : kTxOffBoxColour;
  ShowTopRight(st, st.XmtEnabled ? " ToGo:" : " OFF! ", colour);
  // The text has a fixed width of 3 + 4 + 4 + 4 = 15 characters and so ends exactly in column 80.
  PrintAt(st, 1, 66, CountdownsText(st));
}

void ShowClock(Station& st) {
  const std::string utc_mark = st.settings.ClockIsUtc ? "z" : " ";
  PrintAt(st, 1, 52, "At " + Mid(st.stamps.LocalStamp, 3) + utc_mark);
  // The second colour appears only when a TNC is present and transmitting is off; without a TNC
  // the box keeps the normal colour.
  const int colour = !TransmitConfigured(st) || st.XmtEnabled ? kTxBoxColour : kTxOffBoxColour;
  const int bottom_px = static_cast<int>(std::lround(st.screen.RowPixels));
  // The box runs to the right edge and so also frames the countdowns, which ShowClockBox prints
  // first.
  st.platform.screen->line(404, 0, platform::Screen::kWidth - 1, bottom_px, colour, platform::LineMode::kBox);
}

void ShowPageStamp(Station& st) {
  if (st.screen.CurrentPage == Page::kPositions) PrintAt(st, 4, 12, st.stamps.ZuluStamp);
  if (st.screen.CurrentPage == Page::kLatest) PrintAt(st, 4, 19, st.stamps.ZuluStamp);
}

bool PathIsChecked(const std::string& path) {
  // Characters 6 to 9 are compared, so a path with "GATE" there is left out of the digipeat check,
  // as are paths shorter than 8 characters.
  return path.size() >= 8 && Mid(path, 6, 4) != "GATE";
}

void DigipeatCheck(Station& st) {
  const float now_s = st.platform.clock.timer();
  TransmitState& tx = st.tx;
  // DigiCheckTime 0: nothing has gone out yet to look for.
  if (!Transmitting(st) || tx.DigiCheckTime == 0) return;
  // A negative value, from a check pushed ahead, also ends here.
  if (ClockElapsed(now_s, tx.DigiCheckTime) <= kDigiCheckDelay_s) return;
  if (!PathIsChecked(st.link.PathInForce)) return;
  // Set before the outcome is known, so a check that finds the station's own packet heard is used
  // up just like one that warns. The returns above leave the time alone, and the check stays due.
  tx.DigiCheckTime = now_s + kDigiCheckHold_s;
  if (ClockElapsed(now_s, st.decode.LastOwnHeard) <= kOwnHeardLimit_s || st.settings.MeteorScatter) return;
  const ScreenState& scr = st.screen;
  PrintAt(st, scr.Lines, 1, " KIVU did not see a DIGIpeat of your last packet...  ");
  const int top_px = static_cast<int>(std::lround(scr.RowPixels * static_cast<float>(scr.Lines - 1)));
  const int bottom_px = static_cast<int>(std::lround(scr.RowPixels * static_cast<float>(scr.Lines))) - 1;
  st.platform.screen->line(0, top_px, 408, bottom_px, 12, platform::LineMode::kBox);
}

std::string PrintSelection(int flags) {
  static constexpr std::array<const char*, 7> kNames = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};
  std::string text;
  // Bit 0 stands for the first name: flags 5 gives " Blns,Obj". Bits above the seventh name are
  // ignored.
  for (std::size_t bit = 0; bit < kNames.size(); ++bit)
    if ((flags & (1 << bit)) != 0) text += kNames[bit];
  return text;
}

// The mode names of the box; later modes win.
std::string ModeName(const Station& st) {
  const Settings& s = st.settings;
  std::string text;
  if (s.DxClusterMode) text = "DXclustr";
  if (s.SpecialMode) text = "SPECIAL ";
  if (s.NetRole == NetPart::kSlave) text = "SLAVE   ";
  if (s.NetRole == NetPart::kMaster) text = "MASTER  ";
  if (st.NmeaLog) text = "NMEA LOG";
  if (s.SpaceMode) text = "SPACE   ";
  // The else belongs to the success test: automatic mode shows "AUTO!" only until success is
  // flagged, while space mode alone keeps "SPACE" from the line above.
  if ((s.SpaceMode || s.SpaceAuto) && st.tx.SpaceSuccess) text = "SUCCESS ";
  else if (s.SpaceAuto) text = "AUTO!   ";
  if (s.GridInTo) text = "GS=" + Right(GridSquare(st.view.lat, st.view.lon), 6);
  if (!s.AltNetTo.empty()) text = s.AltNetTo;
  return text;
}

}  // namespace

std::string CountdownText(float seconds_left) {
  // A countdown past due, never due (infinite) or not a number shows as held
  // to 0 .. 1e6 s before it is made whole.
  constexpr float kLongest_s = 1e6f;
  // NaN needs its own test because clamp passes it through, and converting NaN or a value too
  // large for int is undefined.
  const float held_s = std::isnan(seconds_left) ? 0.0f : std::clamp(seconds_left, 0.0f, kLongest_s);
  const int t = static_cast<int>(std::floor(held_s));
  if (t < 60) return std::to_string(t);
  // Only the last digit of the minutes is kept, the mark supplying the tens: 754 s is 12 whole
  // minutes and gives "'2", 1500 s gives "\"5".
  const char minute_digit = static_cast<char>('0' + (t / 60) % 10);
  if (t < 600) return std::string(1, minute_digit) + "m";
  return std::string(1, TensOfMinutesMark(t)) + minute_digit;
}

std::string CountdownsText(const Station& st) {
  const float now_s = st.platform.clock.timer();
  const TransmitState& tx = st.tx;
  std::string text = Countdown("S", tx.NextStatusTime, now_s) + Countdown(" P", tx.NextPositTime, now_s);
  // The blanks are as wide as a label with its value, so the columns after them do not shift and
  // an old value is erased.
  text += tx.ObjectsExist ? Countdown(" O", tx.ObjectsDueTime, now_s) : "    ";
  text += tx.MessagesPending && st.XmtEnabled ? Countdown(" M", tx.MessagesDueTime, now_s) : "    ";
  return text;
}

std::string ModeBoxText(const Station& st) {
  const Settings& s = st.settings;
  std::string prefix = " Mode is set to  ";
  std::string text;
  if (s.PrinterFlags != 0) {
    prefix = "PRINT";
    text = PrintSelection(s.PrinterFlags);
  }
  if (const std::string mode = ModeName(st); !mode.empty()) text = mode;
  // Comes last because it replaces both prefix and text, whatever was chosen above; the text is
  // then the last two characters of the clock's time.
  if (s.MeteorScatter) {
    prefix = "MScat Sectr" + textutil::StrText(static_cast<float>(s.MeteorSector)) +
             textutil::StrText(s.MeteorDuty) + "% Secs ";
    text = Right(st.platform.clock.time(), 2);
  }
  return text.empty() ? "" : prefix + text;
}

void ShowClockBox(Station& st) {
  if (st.screen.Dozing) return;
  if (TransmitConfigured(st)) ShowCountdowns(st);
  ShowClock(st);
}

void UpdateModeLine(Station& st) {
  if (st.screen.Dozing) return;
  // A queued query goes out first, so that the countdowns show over its notice.
  TransmitState& tx = st.tx;
  // At most one send is made per pass, and the query text stays in place, so a count of 3 spreads
  // the sends over three passes.
  if (TransmitConfigured(st) && tx.QuerySends > 0 && !tx.QueuedQuery.empty()) {
    SendToTnc(st, SendKind::kSingle, tx.QueuedQuery);
    --tx.QuerySends;
  }
  ShowClockBox(st);
  ShowPageStamp(st);
  if (st.settings.TimeSyncRequest) ShowTopNote(st, "WAITING FOR NEXT GPS TIME...", 10);
  DigipeatCheck(st);
  if (const std::string mode = ModeBoxText(st); !mode.empty()) ShowCornerNote(st, mode, 14);
}

}  // namespace kivu
