#pragma once
// Where each list page stands: its first line, kept across visits so that
// paging and coming back keep the place, and the list cursor row.
namespace kivu {

inline constexpr int kFirstListRow = 6;  // text row of a page's first entry

struct ListPageState {
  int ShortFirst = 0;     // heard, latest and digipeater pages share it
  int PosFirst = 0;       // positions page
  int MailFirst = 0;      // DX mail page
  int TrafficFirst = 0;   // traffic page
  // The traffic page's last line counted from its first row, so that the row
  // below it is TrafficPageLast + 6 (where a new DX spot is printed).
  int TrafficPageLast = 0;
  int CursorRow = kFirstListRow;  // text row of the list cursor
};

}  // namespace kivu
