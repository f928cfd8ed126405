// Paging, selection under the list cursor, and the list cursor itself.
#include "kivu/display/page_keys.h"

#include <algorithm>

#include "kivu/core/station.h"
#include "kivu/display/list_pages.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

// Pages through the lists, moves the list cursor and selects the entry under it, on the page named
// by CurrentPage. An entry is the cursor's distance from kFirstListRow plus the page's first line,
// so the two must change together. PageKeys leaves a command in its key argument for the caller,
// while ListCursorKey redraws the page itself.
constexpr int kPageStep = 16;

// The first-line step of a page key; 0 for the keys that keep the place.
int StepOf(const std::string& key) {
  if (key == "I") return -kPageStep;
  if (key == "Q") return kPageStep;
  return 0;
}

// The letter of the key that shows the page again.
std::string RedrawKey(const std::string& page) {
  // The third letter is the key: "LSH" gives "H".
  if (page.starts_with("LS")) return page.substr(2, 1);
  if (page == "DXmsgs") return "D";
  if (page == "POSITS") return "P";
  if (page == "ALL") return "A";
  return "";
}

// The entry under the list cursor on a page starting at first; -1 off the list.
int EntryUnderCursor(const Station& st, int first, int total) {
  // With first at 16 and the cursor three rows below kFirstListRow, the entry is 19.
  const int entry = st.lists.CursorRow - kFirstListRow + first;
  return entry >= 0 && entry <= total ? entry : -1;
}

// Home on an "LS" page: the station of the row is looked up in PosList.
bool SelectLatest(Station& st, int entry) {
  if (entry <= 0) return false;
  // Stays set even when the lookup below finds no position and the selection fails.
  st.CurLatest = entry;
  const int slot = FindPos(st.tables, st.tables.LatestList[static_cast<std::size_t>(entry)].cols(1, 9));
  if (slot < 0) return false;
  st.CurPos = slot;
  st.Hooked = slot;
  return true;
}

// Unlike SelectLatest, takes entry 0 as a valid one.
bool SelectPosition(Station& st, int entry) {
  if (entry < 0) return false;
  st.CurPos = entry;
  st.Hooked = entry;
  return true;
}

}  // namespace

void ShowPageAgain(Station& st, const std::string& page) {
  if (page == "LSH") {
    ShowHeardPage(st);
  } else if (page == "LSL") {
    ShowLatestPage(st);
  } else if (page == "LSD" || page == "DXmsgs") {
    ShowDigisPage(st);
  } else if (page == "POSITS") {
    ShowPositionsPage(st);
  } else if (page == "ALL") {
    // A CurPos outside 0 to PosCount is passed as -1 instead.
    const bool one = st.CurPos >= 0 && st.CurPos <= std::clamp(st.tables.PosCount, 0, kPListSize);
    ShowTrafficPage(st, one ? st.CurPos : -1);
  }
}

// Counts are clamped to the list sizes, so an entry checked against the total stays within them.
int ListTotal(const Station& st, const std::string& page) {
  const StationTables& t = st.tables;
  if (page.starts_with("LS")) return std::clamp(t.LatestCount, 0, kLListSize);
  if (page == "DXmsgs") return std::clamp(t.DigiCount, 0, kLListSize);
  if (page == "POSITS") return std::clamp(t.PosCount, 0, kPListSize);
  if (page == "ALL") return std::clamp(t.TrafficCount, 0, kTrafficSize);
  return 0;
}

// The pointer leads into st.lists, so writing through it scrolls the page; null marks a page
// without a list.
int* ListFirstLine(Station& st, const std::string& page) {
  if (page.starts_with("LS")) return &st.lists.ShortFirst;
  if (page == "DXmsgs") return &st.lists.MailFirst;
  if (page == "POSITS") return &st.lists.PosFirst;
  if (page == "ALL") return &st.lists.TrafficFirst;
  return nullptr;
}

// The key is replaced by the page's redraw letter, by "C" after a successful Home selection, or by
// "" on a page without a list. The first line stops at 0: from 10, "I" gives 0, not -6.
void PageKeys(Station& st, std::string* key) {
  const std::string page = st.screen.CurrentPage;
  int* first = ListFirstLine(st, page);
  if (first == nullptr) {
    key->clear();
    return;
  }
  const int total = ListTotal(st, page);
  const bool home = *key == "G";
  *first = std::max(0, *first + StepOf(*key));
  std::string command = RedrawKey(page);
  if (home) {
    const int entry = EntryUnderCursor(st, *first, total);
    if (page.starts_with("LS") && SelectLatest(st, entry)) command = "C";
    if (page == "POSITS" && SelectPosition(st, entry)) command = "C";
  }
  *key = command;
}

// Gives -1 both for a page without a list and for a cursor off the list.
int EntryUnderListCursor(Station& st, const std::string& page) {
  const int* first = ListFirstLine(st, page);
  return first ? EntryUnderCursor(st, *first, ListTotal(st, page)) : -1;
}

void ListCursorKey(Station& st, const std::string& key) {
  namespace keys = platform::keys;
  const std::string page = st.screen.CurrentPage;
  int* first = ListFirstLine(st, page);
  // Arrow keys come as a zero byte and a scan code; other keys change nothing.
  if (first == nullptr || key.size() != 2 || key[0] != '\0') return;
  const auto scan = static_cast<unsigned char>(key[1]);
  const int move = scan == keys::kUp ? -1 : scan == keys::kDown ? 1 : 0;
  if (move == 0) return;
  const int total = ListTotal(st, page);
  // The clamp holds the cursor at entry 0 or at the total when it would run past an end.
  const int entry = std::clamp(st.lists.CursorRow - kFirstListRow + *first + move, 0, total);
  if (entry < *first) *first = std::max(0, *first - kPageStep);
  // With first at 0, entry 16 still fits; entry 17 moves first to 16.
  if (entry > *first + kPageStep) *first += kPageStep;
  // Worked out after first has moved, so the cursor stays on the same entry: entry 17 with first
  // 16 lands one row below kFirstListRow.
  st.lists.CursorRow = kFirstListRow + entry - *first;
  ShowPageAgain(st, page);
}

}  // namespace kivu
