// Selecting the station at the map cursor, and the housekeeping that follows
// every key command.
#include <cmath>
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/app/key_commands.h"
#include "kivu/app/key_commands_internal.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/text_layout.h"
#include "kivu/model/station.h"
#include "kivu/model/timers.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr float kSelectWindowPerRange = 0.0008f;  // degrees of cursor slack per mile of Range
constexpr float kReminderPeriod_s = 10;

const std::string kConnectedNote = "YOU MAY BE STILL CONNECTED...";
const std::string kNetconCaution =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";
const std::string kDozingNote = " SCREEN is DOZing...";
const std::string kBulletinNote = "NEW BULLETIN! CK B-PAGE";
const std::string kInhibitNote = "NET MINIMIZED!  Overide with C-X)";

// A note across a whole text row, framed in its colour.
void ShowRowNote(Station& st, int row, const std::string& text, int colour) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, 1);
  // Padding with a full row of spaces before the cut makes every note exactly one row wide: a
  // short text blanks what stood there, a long one loses its end.
  s.print(textutil::Left(text + textutil::Space(platform::Screen::kColumns), platform::Screen::kColumns));
  DrawRowBox(st, row, colour);
}

// The window is a square in plain degrees, with no allowance for longitude narrowing towards the
// poles. Both tests are strict, so a window of 0 matches nothing.
bool NearCursor(const Station& st, const EntryPoint& p, float window_deg) {
  return std::fabs(p.lat - st.CursorLat) < window_deg && std::fabs(p.lon - st.CursorLon) < window_deg;
}

// The first P-list slot from PosCount down to 0 within the window, -1 none.
int EntryAtCursor(const Station& st) {
  // At Range 50 the window is 50 x 0.0008 = 0.04 degrees to each side of the cursor.
  const float window_deg = st.view.range * kSelectWindowPerRange;
  // The search stops at its first match, so of several entries inside the window the highest slot
  // wins, not the nearest.
  for (int slot = PosLimit(st); slot >= 0; --slot) {
    if (NearCursor(st, EntryPosition(st.tables.PosList[static_cast<std::size_t>(slot)]), window_deg))
      return slot;
  }
  return -1;
}

// A new bulletin or a remote transmit-inhibit is recalled every 10 s at most.
void RemindOfBulletinOrInhibit(Station& st, float now_s) {
  const bool inhibit = st.periodic.TxInhibit;
  // Returning here leaves LastReminderTime alone, so quiet periods do not postpone the next
  // reminder.
  if (!st.NewBulletin && !inhibit) return;
  if (ClockDistance(now_s, st.keys.LastReminderTime) < kReminderPeriod_s) return;
  st.keys.LastReminderTime = now_s;
  ShowTopNote(st, kBulletinNote, 13);
  if (inhibit) ShowTopNote(st, kInhibitNote, 14);
  AlertTone(st, 8);
}

}  // namespace

void SelectAtCursor(Station& st) {
  const int slot = EntryAtCursor(st);
  // Without a match CurPos becomes -1, which IsPosEntry rejects, so Ins then does nothing.
  st.CurPos = slot;
  if (slot < 0) {
    st.Hooked = -1;
    ShowRowNote(st, st.screen.Lines - 3, "Nothing found...", 10);
    ShowBottom(st, "", 0);
    return;
  }
  // Hooked still holds the previous choice here, which makes Enter a toggle: with slot 7 hooked,
  // Enter on 7 releases it, while Enter on 4 moves the hook there.
  if (st.Hooked != slot) {
    st.Hooked = slot;
  } else {
    st.Hooked = -1;
    st.periodic.AlarmStation = -1;
  }
  ShowHookDisplay(st);
}

void ShowGameLine(Station& st) {
  ShowCornerNote(st,
                 "My Move #" + textutil::StrText(static_cast<float>(st.GameMyMove)) + "    His #" +
                     textutil::StrText(static_cast<float>(st.GameHisMove)),
                 14);
}

void AfterKey(Station& st) {
  const float now_s = st.platform.clock.timer();
  st.keys.LastKeyTime = now_s;
  if (st.Connected) ShowTopNote(st, kConnectedNote, 12);
  if (st.NetconOn) ShowBottom(st, kNetconCaution, 12);
  // This comes before the page test below, so a dozing screen counts as off the map and loses its
  // hook and map modes too.
  if (st.screen.Dozing) {
    st.platform.screen->locate(1, 60);
    st.platform.screen->print(kDozingNote);
    st.screen.CurrentPage = Page::kDoze;
  }
  if (st.screen.CurrentPage != Page::kMap) {
    st.Hooked = -1;
    st.BorderMode = false;
    st.DisplayFilter = JustFilter{};
    st.plot.ShowAll = true;
  }
  RedrawChangedStatusLines(st);
  if (st.screen.CurrentPage == Page::kView) ShowViewPage(st);
  if (st.settings.GameMode) ShowGameLine(st);
  // Running last, with the time read on entry, lets the reminder's top note follow the connected
  // notice, which uses the same routine.
  RemindOfBulletinOrInhibit(st, now_s);
}

}  // namespace kivu
