#pragma once
// The list pages: the station tables as full-screen text pages.  Each page
// clears the screen, paints its coloured header band, prints its headings and
// one page of at most 17 entries from row 6, starting at the page's own first
// line (kept in Station::lists), and ends with the list footer.
#include <string>

#include "kivu/model/page.h"
#include "kivu/model/station_tables.h"
#include "kivu/model/just_filter.h"
#include "kivu/model/list_page_state.h"

namespace kivu {

struct Station;

// The hourly counts of a HeardHours entry for hours 1..hours: each count
// (character code - 32, a blank is 0) as the last 2 characters of its decimal
// text, " ." for 0, and a blank: 3 characters an hour.
std::string CountsText(const HourRow& counts, int hours);

// "LSH": the heard list with the packets per hour of the last 23 hours.
void ShowHeardPage(Station& st);
// "LSL": the latest packet of each station.
void ShowLatestPage(Station& st);
// "POSITS": the raw position records.
void ShowPositionsPage(Station& st);
// "LSD": the digipeater paths heard; in DX-cluster mode "DXmsgs", the DX mail.
void ShowDigisPage(Station& st);
// "MAIL": the traffic between other stations, oldest first.
void ShowMailPage(Station& st);
// "ALL": the traffic log.  When only_slot is a PosList entry, just the lines
// from that station.
void ShowTrafficPage(Station& st, int only_slot);
// The "ALL" page's lines printed again (the page indicator, the lines from
// its first line, a blank line after them), its header left as it stands.
void ShowTrafficLines(Station& st);

// "POSITS-J": the positions headings and every record whose symbol passes the
// display filter (none passes all).  With a print_name other than "" and "O"
// the records, trailing blanks off, also go to that file, one a line; "LPT1"
// sends them to the printer.  Returns 0 or the file's error number.
int ShowFilteredPositions(Station& st, const JustFilter& filter, const std::string& print_name);
// JUST "Print": asks where to print, then the filtered positions page for the
// display filter in force.
void JustPrintPositions(Station& st);

// The frame and reminders common to the list pages: in the 43-line layout a
// box round the upper screen in colour, with note the "Move cursor down..."
// note on status row B boxed in colour, and the menu reminder.
void ShowListFooter(Station& st, int colour, bool note);

// A table entry has changed: when its line is on the page showing, it is
// printed again in place with label (4 characters) in columns 77-80.  The
// label " Pos" names a PosList slot (positions page), any other a LatestList
// slot (heard and latest pages).
void RefreshListLine(Station& st, int slot, const std::string& label);


// Parts the pages share.
// Clears the screen (staying in the doze while dozing), names the page and
// paints its header band (0, 0) - (639, 2.3 x RowPixels) in colour.
void StartListPage(Station& st, Page page, int band_colour);
// The latest page's heading rows 4 and 5 ("CALL/NAME RECVED @" ...).
void ShowLatestHeadings(Station& st);
// The text row of entry on a page that starts at first_line.
inline int ListRow(int first_line, int entry) { return kFirstListRow + entry - first_line; }
// Outlines the list cursor's row in colour 15.
void MarkListCursor(Station& st);

}  // namespace kivu
