#pragma once
// The paging and selection keys of the list pages and the list cursor.
#include <string>

#include "kivu/model/page.h"

namespace kivu {

struct Station;

// The last entry the page scrolls over, for the pages the page keys scroll
// ("LS..", "DXmsgs", "POSITS", "ALL"); 0 for any other page.
int ListTotal(const Station& st, Page page);
// The first line of that page (the shared one for "LS.." pages); nullptr for
// any other page.
int* ListFirstLine(Station& st, Page page);

// A page key on a list page.  *key is the key's scan character: "I" (PgUp)
// and "Q" (PgDn) move the page's first line by 16 (never below 0); "G" (Home)
// keeps the place and selects the entry under the list cursor; the Ctrl keys
// keep the place.  *key becomes the page to show again: "H", "L", "D" (also for
// "DXmsgs"), "P", "A", or "C" when a PosList entry was selected to be centred
// on; on a page that does not scroll it becomes "" (the map).
void PageKeys(Station& st, std::string* key);

// The entry of the list page under the list cursor; -1 off the list or on a
// page that does not scroll.
int EntryUnderListCursor(Station& st, Page page);

// Draws list page ("LS..", "DXmsgs", "POSITS" or "ALL") again at its place.
void ShowPageAgain(Station& st, Page page);

// Up or Down (key as read: NUL and the scan code) on a list page: the list
// cursor moves one row, and the page turns when it leaves the page.
void ListCursorKey(Station& st, const std::string& key);

}  // namespace kivu
