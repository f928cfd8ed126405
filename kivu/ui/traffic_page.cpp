// The traffic pages: "ALL", the text lines received in their order (or only
// those of one station), and "MAIL", the traffic between other stations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kivu/station/alert_tone.h"
#include "kivu/model/station.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/text_layout.h"
#include "kivu/station/page_text.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Rtrim;

constexpr int kTrafficColour = 12;
constexpr int kMailColour = 13;
constexpr int kOnlyColour = 10;

constexpr const char* kDxHeading =
    "DX de SPOTTER    FREQ     DX STATION   COMMENTS                       TIME      ";
constexpr const char* kDxRuler =
    "---------------  -------  ------------ ------------------------------ -----     ";

// Clamps the stored count, so loops from 1 to the total stay within 0 to kTrafficSize even when
// the count is negative or too large.
int TrafficTotal(const Station& st) { return std::clamp(st.tables.TrafficCount, 0, kTrafficSize); }

// Rows from row 6 down to the row above the status rows.
int FreeRows(const Station& st) { return std::max(0, st.screen.Lines - 3 - kFirstListRow + 1); }

void ShowTrafficHeadings(Station& st) {
  StartListPage(st, Page::kTraffic, kTrafficColour);
  if (!st.settings.DxClusterMode) {
    PrintAt(st, 2, 4, " ALL NEW STATUS, MSGS and BLTNS Chronologically");
    ShowLatestHeadings(st);
  } else {
    PrintAt(st, 2, 3, " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
    PrintAt(st, 4, 1, kDxHeading);
    PrintAt(st, 5, 1, kDxRuler);
    const int band = st.settings.DxBandFilter;
    // Both band names are four characters wide, which keeps the note the same length; a filter
    // value other than 1 or 2 prints no note.
    if (band == 1 || band == 2) PrintAt(st, 2, 60, std::string(band == 1 ? " HF " : " VHF") + " spots only! ");
  }
  // Printed after the headings because it lies on row 4 over part of them.
  if (!st.settings.Logging) {
    AlertTone(st, 1);
    PrintAt(st, 4, 33, "[ LOG is off.  This will NOT be saved to disk ]");
  }
}

// The lines of the station in PosList slot, the newest that fit.
void ShowOneStation(Station& st, int slot) {
  const StationTables& t = st.tables;
  // Both sides of the later comparison are cut from columns 1-9 and trimmed, so padding after a
  // short call does not matter.
  const std::string call = Rtrim(t.PosList[static_cast<std::size_t>(slot)].cols(1, 9));
  const int top_px = static_cast<int>(std::lround(28 * st.screen.YScale));
  st.platform.screen->line(136, top_px, 384, top_px + 4, kOnlyColour, platform::LineMode::kFilledBox);
  PrintAt(st, 2, 21, "ONLY FROM THE STATION " + call);
  // Holds log indices in ascending order, so the tail of the list is the newest lines and they
  // still print oldest first.
  std::vector<int> lines;
  for (int i = 1; i <= TrafficTotal(st); ++i)
    if (Rtrim(t.TrafficLog[static_cast<std::size_t>(i)].cols(1, 9)) == call) lines.push_back(i);
  // One free row is held back for the blank line that ends the list. With 25 screen lines FreeRows
  // is 17, so at most 16 lines show; of 20 matches the loop prints entries 4 to 19.
  const int shown = std::min(static_cast<int>(lines.size()), FreeRows(st) - 1);
  int row = kFirstListRow;
  for (int k = static_cast<int>(lines.size()) - shown; k < static_cast<int>(lines.size()); ++k)
    PrintAt(st, row++, 1, t.TrafficLog[static_cast<std::size_t>(lines[static_cast<std::size_t>(k)])].text());
  PrintAt(st, row, 1, textutil::Space(80));
}

}  // namespace

// A negative only_slot, or one past PosCount, selects the full list, while slot 0 counts as a
// station. The one-station view sets neither the list cursor nor TrafficFirst and TrafficPageLast,
// which keep their values from the last full list.
void ShowTrafficPage(Station& st, int only_slot) {
  ShowTrafficHeadings(st);
  if (only_slot >= 0 && only_slot <= std::clamp(st.tables.PosCount, 0, kPListSize)) {
    ShowOneStation(st, only_slot);
  } else {
    ShowTrafficLines(st);
    MarkListCursor(st);
  }
  ShowListFooter(st, kTrafficColour, false);
}

void ShowTrafficLines(Station& st) {
  // A reference, because ShowPageIndicator resets an out-of-range first line to 0 in place and
  // that correction has to stay in st.lists.
  int& first = st.lists.TrafficFirst;
  const int last = ShowPageIndicator(st, &first, TrafficTotal(st));
  // Both ends are included: with 40 lines and first at 16, entries 16 to 32 are printed.
  for (int i = first; i <= last; ++i)
    PrintAt(st, ListRow(first, i), 1, st.tables.TrafficLog[static_cast<std::size_t>(i)].text());
  // The UI port calls this function without redrawing the headings, so the row after the last line
  // is blanked to wipe what an earlier list left there.
  PrintAt(st, ListRow(first, last + 1), 1, textutil::Space(80));
  // Kept as an offset from the first list row, and it points at the blank row just written.
  st.lists.TrafficPageLast = ListRow(first, last + 1) - kFirstListRow;
}

void ShowMailPage(Station& st) {
  const StationTables& t = st.tables;
  StartListPage(st, Page::kMail, kMailColour);
  PrintAt(st, 2, 5, " MAIL BETWEEN OTHER STATIONS (oldest first) ");
  PrintAt(st, 4, 1, "FROM     >TO        TEXT");
  PrintAt(st, 5, 1, std::string(80, '-'));
  // The ring oldest first: slots MailNext + 1 .. 23, then 1 .. MailNext.
  const int next = std::clamp(t.MailNext, 0, kMailSlots);
  std::vector<std::string> lines;
  for (int k = 1; k <= kMailSlots; ++k) {
    // Maps k onto slots 1 to kMailSlots. With 23 slots and next = 3, k = 1 gives slot 4, k = 20
    // slot 23, k = 21 wraps to slot 1 and k = 23 ends at slot 3.
    const std::string line = Rtrim(t.MailRing[static_cast<std::size_t>((next + k - 1) % kMailSlots + 1)].text());
    if (!line.empty()) lines.push_back(line);
  }
  // Never more than lines.size(), so the unsigned subtraction below cannot wrap; the oldest lines
  // drop out when space is short.
  const int shown = std::min(static_cast<int>(lines.size()), FreeRows(st));
  int row = kFirstListRow;
  for (std::size_t k = lines.size() - static_cast<std::size_t>(shown); k < lines.size(); ++k) PrintAt(st, row++, 1, lines[k]);
  ShowListFooter(st, kMailColour, false);
}

}  // namespace kivu
