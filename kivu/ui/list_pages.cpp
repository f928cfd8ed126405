// The heard, latest, positions, digipeater and DX mail pages, the filtered
// positions with their print file, and the parts the list pages share.
#include "kivu/ui/list_pages.h"

#include <algorithm>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/ui/page_keys.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/symbols.h"
#include "kivu/ui/text_layout.h"
#include "kivu/station/page_text.h"
#include "kivu/model/position_record.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Rtrim;

// Last pixel column, so a box drawn to it still has its right edge on the screen.
constexpr int kRightPx = platform::Screen::kWidth - 1;
// The 23 hours at 3 characters each fill 69 columns, which with the 10-column name field makes 79
// and stays inside an 80-column row.
constexpr int kHours = 23;
constexpr int kCursorColour = 15;
constexpr int kLegendColour = 11;

constexpr const char* kHeardRuler =
    "--------- ----------------------------------------------------------------------";
constexpr const char* kLatestRuler =
    "--------- ------ ---------------------------------------------------------------";
constexpr const char* kPositionsRuler =
    "--------- -------z--------T---------$--- --- -----------------------------------";
constexpr const char* kLegend =
    " @ KIVU, / TNC, ! Fixed, * Obj, + Uplink, S Special, A Alarm, T Track, - Killed";
constexpr const char* kNote = " Move cursor down and hit ENTER for more options. ";

// Gives the highest slot to list, not a number of entries: the loops run from 0 up to and
// including it. A negative count becomes 0, and a count beyond the table stops at its last slot.
int Clamped(int count, int table_last) { return std::clamp(count, 0, table_last); }

// Pixel line at which the given number of text rows ends. Text row r, counted from 1, therefore
// runs from RowPx(r - 1) to RowPx(r) - 1. Fractions are allowed: 2.3 rows of 14 pixels are 32.2,
// rounded to 32.
int RowPx(const Station& st, float rows) { return static_cast<int>(std::lround(rows * st.screen.RowPixels)); }

bool DxMode(const Station& st) { return st.settings.DxClusterMode; }

// Both the header band and the footer take their colour from here, so the two agree on the
// positions pages.
int PositionsColour(const Station& st) { return st.plot.FinePositionFilter ? 1 : 3; }

// StartListPage has to come first because it clears the screen and paints the band that the title
// is printed on. It also sets the page to kPositions, which ShowFilteredPositions replaces
// afterwards.
void ShowPositionsHeadings(Station& st) {
  StartListPage(st, Page::kPositions, PositionsColour(st));
  PrintAt(st, 2, 3, st.plot.FinePositionFilter ? " P-Filter=30 ft and all WX/DF data will be saved "
                                                 : " POSITIONS  (80 yard Pos filter is on)  ");
  PrintAt(st, 4, 1, "CALL/NAME @" + st.stamps.ZuluStamp + "  LAT      LONG    CSE SPD Comments ");
  PrintAt(st, 5, 1, kPositionsRuler);
}

// The track-memory use and the legend of the marks, each in a colour-11 box.
void ShowPositionsLegend(Station& st) {
  const int p = st.screen.Lines;
  // Two track entries count as one percent, so 200 entries read as 100%. The integer division
  // drops a half: 75 entries show 37.
  const int used = st.tables.TrackCount / 2;
  const std::string track = " Track Mem" + textutil::StrText(static_cast<float>(used)) + "% ";
  PrintAt(st, p - 1, 65, track);
  platform::Screen& s = *st.platform.screen;
  const int col_px = 8;
  // Column 65 starts at pixel 64 * 8 = 512, and the two RowPx values enclose text row p - 1.
  s.line(64 * col_px, RowPx(st, p - 2), kRightPx, RowPx(st, p - 1), kLegendColour, platform::LineMode::kBox);
  PrintAt(st, p - 2, 1, kLegend);
  s.line(0, RowPx(st, p - 3), 80 * col_px - 1, RowPx(st, p - 2), kLegendColour, platform::LineMode::kBox);
}

std::string SymbolCode(const Line80& rec) { return PositionRecord(rec).symbol_code(); }

// A record that is not blank and whose symbol passes the filter ("" all).
bool Passes(const Line80& rec, const JustFilter& filter) {
  // Blank slots are dropped even when no filter is set, so they take up neither a screen row nor a
  // line of the print file.
  if (rec == Line80{}) return false;
  return filter.none() || SymbolPassesFilter(SymbolCode(rec), filter, 0);
}

// The filtered records as the print file holds them.
std::string PrintLines(const Station& st, const JustFilter& filter) {
  // Every record, the last one included, ends in CR LF. WritePrintFile relies on this when it cuts
  // the text into printer lines.
  std::string text;
  const StationTables& t = st.tables;
  for (int i = 0; i <= Clamped(t.PosCount, kPListSize); ++i) {
    const Line80& rec = t.PosList[static_cast<std::size_t>(i)];
    if (Passes(rec, filter)) text += Rtrim(rec.text()) + "\r\n";
  }
  return text;
}

// The printer name is compared in upper case, so "lpt1" also selects the printer. Any other name
// goes to write_file as typed, with all lines in one call. Returns 0 or the first error number.
int WritePrintFile(Station& st, const JustFilter& filter, const std::string& print_name) {
  const std::string lines = PrintLines(st, filter);
  if (textutil::Ucase(print_name) != "LPT1") return st.platform.files->write_file(print_name, lines);
  std::size_t start = 0;
  // Each turn sends the text before one CR LF and moves start past the pair. Empty text sends
  // nothing. An error ends the loop at once, and the lines already sent stay sent.
  for (std::size_t end = lines.find("\r\n"); end != std::string::npos; end = lines.find("\r\n", start)) {
    if (const int error = st.platform.printer->print_line(lines.substr(start, end - start))) return error;
    start = end + 2;
  }
  return 0;
}

// A raw header as the digipeater page shows it: the source padded to 10 and
// up to 70 characters from its ">"; an empty line without one.
std::string DigiLine(const std::string& header) {
  const std::size_t gt = header.find('>');
  if (gt == std::string::npos) return "";
  // "N0CALL>BEACON,DIGI1" becomes "N0CALL", four blanks and ">BEACON,DIGI1", so the ">" is in
  // column 11 on each row. The 10 and 70 characters together fill at most the 80 columns.
  return Left(header.substr(0, gt) + textutil::Space(10), 10) + Rtrim(header.substr(gt, 70));
}

// The same slot number indexes both tables: the name comes from the first 10 characters of the
// LatestList record, the counts from HeardHours.
std::string HeardLine(const StationTables& t, int slot) {
  const auto i = static_cast<std::size_t>(slot);
  return Left(t.LatestList[i].text(), 10) + CountsText(t.HeardHours[i], kHours);
}

}  // namespace

std::string CountsText(const HourRow& counts, int hours) {
  std::string text;
  // The upper limit keeps col() within the row when a caller asks for more hours than it holds;
  // zero or negative hours give an empty text.
  for (int hour = 1; hour <= std::clamp(hours, 0, HourRow::kWidth); ++hour) {
    // The cast keeps character codes above 127 from turning negative where char is signed. Code 45
    // is a count of 13; a code below 32 is held at 0.
    const int count = std::max(0, static_cast<unsigned char>(counts.col(hour)) - 32);
    text += count == 0 ? " ." : textutil::Right(textutil::StrText(static_cast<float>(count)), 2);
    text += ' ';
  }
  return text;
}

void StartListPage(Station& st, Page page, int band_colour) {
  // A list page is text: while dozing it is shown without leaving the doze.
  if (st.screen.Dozing) {
    st.platform.screen->color(kPageForeground, kPageBackground);
    st.platform.screen->cls();
  } else {
    ClearScreen(st);
  }
  st.screen.CurrentPage = page;
  // The band is painted before the titles, which the pages then print over it in row 2.
  st.platform.screen->line(0, 0, kRightPx, RowPx(st, 2.3f), band_colour, platform::LineMode::kFilledBox);
}

void ShowLatestHeadings(Station& st) {
  PrintAt(st, 4, 1, "CALL/NAME RECVED @" + st.stamps.ZuluStamp + " STATUS TEXT ");
  PrintAt(st, 5, 1, kLatestRuler);
}

// Pages call this last, after their rows are printed, so that the text does not overwrite the
// outline. The rows accepted are the 17 list rows; a cursor anywhere else draws nothing.
void MarkListCursor(Station& st) {
  const int row = st.lists.CursorRow;
  if (row < kFirstListRow || row > kFirstListRow + 16) return;
  // The bottom edge is one pixel above the next row, so the outline stays within its own text row.
  st.platform.screen->line(0, RowPx(st, row - 1), kRightPx, RowPx(st, row) - 1, kCursorColour,
                           platform::LineMode::kBox);
}

void ShowListFooter(Station& st, int colour, bool note) {
  platform::Screen& s = *st.platform.screen;
  const int p = st.screen.Lines;
  if (p == 43) s.line(0, 0, kRightPx, RowPx(st, 22.5f), colour, platform::LineMode::kBox);
  if (note) ShowAboveBottom(st, kNote, colour);
  ShowMenuReminder(st);
}

void ShowHeardPage(Station& st) {
  const StationTables& t = st.tables;
  StartListPage(st, Page::kHeard, 4);
  PrintAt(st, 2, 5, " HEARD @" + st.stamps.ZuluStamp + " (per hr for last 23 hrs) ");
  PrintAt(st, 2, 60, " Use F1 for HELP ");
  PrintAt(st, 5, 1, kHeardRuler);
  int& first = st.lists.ShortFirst;
  // The first line is passed by pointer and lives in Station::lists, so the call can move it. The
  // rows below must use first only after this call, together with the last entry it returns.
  const int last = ShowPageIndicator(st, &first, Clamped(t.LatestCount, kLListSize));
  // Slot 0 of HeardHours supplies the figures of the column headings, not packet counts of a
  // station. Its label is 10 characters wide, like the name field, so the columns line up.
  PrintAt(st, 4, 1, "Time(Hrs) " + CountsText(t.HeardHours[0], kHours));
  // Slot 0 is the own station; on the first page its row holds the query counts.
  if (first == 0) PrintAt(st, kFirstListRow, 1, "QUERIES   " + CountsText(t.HeardHours[kHeardQuerySlot], kHours));
  // Slot 0 is skipped because its row was printed above. RefreshListLine leaves that row alone for
  // the same reason.
  for (int i = std::max(first, 1); i <= last; ++i) {
    PrintAt(st, ListRow(first, i), 1, HeardLine(t, i));
  }
  PrintAt(st, 23, 61, "ID's this Hour:" + textutil::StrText(static_cast<float>(st.periodic.IdsThisHour)));
  ShowListFooter(st, 4, true);
  MarkListCursor(st);
}

void ShowLatestPage(Station& st) {
  const StationTables& t = st.tables;
  StartListPage(st, Page::kLatest, 2);
  PrintAt(st, 2, 5, DxMode(st) ? " LATEST  packet  from  each  station  " : " LATEST STATUS PACKET from each station ");
  ShowLatestHeadings(st);
  int& first = st.lists.ShortFirst;
  const int total = Clamped(t.LatestCount, kLListSize);
  const int last = ShowPageIndicator(st, &first, total);
  for (int i = first; i <= last; ++i) PrintAt(st, ListRow(first, i), 1, t.LatestList[static_cast<std::size_t>(i)].text());
  // When the list ends on this page, the row below the last entry is blanked. With first 0 and
  // total 4, the entries take rows 6 to 10 and the blank goes to row 11.
  if (last == total) PrintAt(st, ListRow(first, last + 1), 1, textutil::Space(80));
  ShowListFooter(st, 2, true);
  MarkListCursor(st);
}

void ShowPositionsPage(Station& st) {
  const StationTables& t = st.tables;
  ShowPositionsHeadings(st);
  int& first = st.lists.PosFirst;
  const int total = Clamped(t.PosCount, kPListSize);
  const int last = ShowPageIndicator(st, &first, total);
  for (int i = first; i <= last; ++i) PrintAt(st, ListRow(first, i), 1, t.PosList[static_cast<std::size_t>(i)].text());
  if (last == total) PrintAt(st, ListRow(first, last + 1), 1, textutil::Space(80));
  ShowListFooter(st, PositionsColour(st), true);
  ShowPositionsLegend(st);
  // Drawn last, after the rows, footer and legend.
  MarkListCursor(st);
}

void ShowDigisPage(Station& st) {
  const StationTables& t = st.tables;
  const bool dx = DxMode(st);
  // On arrival from another page the mail list takes over the short lists' first line; a redraw of
  // the mail page keeps its own. The test must come before StartListPage, which changes
  // CurrentPage.
  if (dx && st.screen.CurrentPage != Page::kDxMail) st.lists.MailFirst = st.lists.ShortFirst;
  StartListPage(st, dx ? Page::kDxMail : Page::kDigis, 6);
  PrintAt(st, 2, 5, dx ? " DX Active MAIL MESSAGES accumulated  " : " DIGIPEATERS USED (raw packet headers) ");
  PrintAt(st, 4, 1, dx ? "MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    "
                       : "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)");
  PrintAt(st, 5, 1, std::string(80, '-'));
  int& first = dx ? st.lists.MailFirst : st.lists.ShortFirst;
  // The same table serves both modes but is counted differently: by DigiCount for DX mail, by
  // LatestCount for the digipeater paths.
  const int last = ShowPageIndicator(st, &first, Clamped(dx ? t.DigiCount : t.LatestCount, kLListSize));
  for (int i = first; i <= last; ++i) {
    const std::string header = t.DigiList[static_cast<std::size_t>(i)].text();
    PrintAt(st, ListRow(first, i), 1, dx ? Rtrim(header) : DigiLine(header));
  }
  DrawStatusLines(st);
  ShowListFooter(st, 6, true);
  MarkListCursor(st);
}

int ShowFilteredPositions(Station& st, const JustFilter& filter, const std::string& print_name) {
  const StationTables& t = st.tables;
  ShowPositionsHeadings(st);
  // Must follow the headings, which set kPositions. Left at that value, RefreshListLine would
  // print a changed record at its unfiltered row, over some other station's line.
  st.screen.CurrentPage = Page::kJustPositions;
  // The page shows what fits above the status rows; the print file gets all.
  const int last_row = st.screen.Lines - 3;
  int row = kFirstListRow;
  for (int i = 0; i <= Clamped(t.PosCount, kPListSize) && row <= last_row; ++i) {
    const Line80& rec = t.PosList[static_cast<std::size_t>(i)];
    // The row advances only for a record that passes, so the page has no gaps and a row number
    // says nothing about the PosList slot.
    if (Passes(rec, filter)) PrintAt(st, row++, 1, rec.text());
  }
  ShowListFooter(st, PositionsColour(st), true);
  platform::Screen& s = *st.platform.screen;
  // The present text colour is kept and put back, so the note's colour 14 does not carry over into
  // later printing.
  const int text_colour = s.foreground();
  s.color(14);
  ShowAboveBottom(st, " Just the selected station or object types are shown...", 14);
  s.color(text_colour);
  // An empty name or "O" means screen only. Otherwise WritePrintFile goes through the table again
  // from slot 0, independent of how many rows fitted here.
  if (print_name.empty() || print_name == "O") return 0;
  return WritePrintFile(st, filter, print_name);
}

void RefreshListLine(Station& st, int slot, const std::string& label) {
  const Page page = st.screen.CurrentPage;
  const bool positions = label == " Pos";
  // A position change matters only on the positions page, any other change only on the latest and
  // heard pages; elsewhere nothing is printed.
  if (positions ? page != Page::kPositions : page != Page::kLatest && page != Page::kHeard) return;
  const int first = positions ? st.lists.PosFirst : st.lists.ShortFirst;
  // Only slots within the 17 rows showing are printed. With first 17, slot 20 goes to row 9, while
  // slot 34 is already off the page.
  if (slot < first || slot > first + 16 || slot > ListTotal(st, page)) return;
  if (page == Page::kHeard && slot == 0) return;  // that row holds the query counts
  const StationTables& t = st.tables;
  const auto i = static_cast<std::size_t>(slot);
  const std::string line = positions ? t.PosList[i].text() : page == Page::kLatest ? t.LatestList[i].text() : HeardLine(t, slot);
  // The line and its label span all 80 columns, so an earlier label is overwritten too. On the
  // heard page the label takes columns 77 to 80, where hour 23 otherwise stands.
  PrintAt(st, ListRow(first, slot), 1, Padded(line, 76) + Padded(label, 4));
}

void JustPrintPositions(Station& st) {
  const LineAnswer answer = AskLine(st, "Print to <filename> or [LPT1]");
  const std::string name = answer.text.empty() ? "LPT1" : answer.text;
  // ShowAll overrides the display filter: an empty JustFilter lets every record that is not blank
  // through.
  const JustFilter filter = st.plot.ShowAll ? JustFilter{} : st.DisplayFilter;
  // The page is drawn before anything is written, so it is already on the screen when an error is
  // reported.
  const int error = ShowFilteredPositions(st, filter, name);
  if (error != 0) OnError(st, error);
}

}  // namespace kivu
