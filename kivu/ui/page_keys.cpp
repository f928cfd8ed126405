// Paging, selection under the list cursor, and the list cursor itself.
#include "kivu/ui/page_keys.h"

#include <algorithm>

#include "kivu/model/station.h"
#include "kivu/ui/list_pages.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

// Also the farthest the list cursor may stand below the page's first entry before ListCursorKey
// turns the page.
constexpr int kPageStep = 16;

// The first-line step of a page key; 0 for the keys that keep the place.
int StepOf(const std::string& key) {
  if (key == "I") return -kPageStep;
  if (key == "Q") return kPageStep;
  return 0;
}

// The letter of the key that shows the page again.
std::string RedrawKey(Page page) {
  if (IsShortList(page)) return std::string(PageCode(page).substr(2, 1));
  if (page == Page::kDxMail) return "D";
  if (page == Page::kPositions) return "P";
  if (page == Page::kTraffic) return "A";
  return "";
}

// The entry under the list cursor on a page starting at first; -1 off the list.
int EntryUnderCursor(const Station& st, int first, int total) {
  // A cursor 3 rows below the first list row on a page starting at 16 gives entry 19. The total is
  // itself a valid entry, hence the "<=".
  const int entry = st.lists.CursorRow - kFirstListRow + first;
  return entry >= 0 && entry <= total ? entry : -1;
}

// Home on an "LS" page: the station of the row is looked up in PosList.
bool SelectLatest(Station& st, int entry) {
  // The latest list is used from entry 1, so 0 is refused here, while SelectPosition accepts slot
  // 0.
  if (entry <= 0) return false;
  // Set before the lookup, so it moves even when the station is not found in PosList; CurPos and
  // Hooked then keep their old values.
  st.CurLatest = entry;
  const int slot = FindPos(st.tables, st.tables.LatestList[static_cast<std::size_t>(entry)].cols(1, 9));
  if (slot < 0) return false;
  st.CurPos = slot;
  st.Hooked = slot;
  return true;
}

bool SelectPosition(Station& st, int entry) {
  if (entry < 0) return false;
  st.CurPos = entry;
  st.Hooked = entry;
  return true;
}

}  // namespace

void ShowPageAgain(Station& st, Page page) {
  if (page == Page::kHeard) {
    ShowHeardPage(st);
  } else if (page == Page::kLatest) {
    ShowLatestPage(st);
  } else if (page == Page::kDigis || page == Page::kDxMail) {
    ShowDigisPage(st);
  } else if (page == Page::kPositions) {
    ShowPositionsPage(st);
  } else if (page == Page::kTraffic) {
    // CurPos may be unset or beyond the list, and then -1 is passed in place of a slot.
    const bool one = st.CurPos >= 0 && st.CurPos <= std::clamp(st.tables.PosCount, 0, kPListSize);
    ShowTrafficPage(st, one ? st.CurPos : -1);
  }
}

int ListTotal(const Station& st, Page page) {
  const StationTables& t = st.tables;
  if (IsShortList(page)) return std::clamp(t.LatestCount, 0, kLListSize);
  if (page == Page::kDxMail) return std::clamp(t.DigiCount, 0, kLListSize);
  if (page == Page::kPositions) return std::clamp(t.PosCount, 0, kPListSize);
  if (page == Page::kTraffic) return std::clamp(t.TrafficCount, 0, kTrafficSize);
  return 0;
}

// The pointer leads into the station's own list state, so callers scroll a page by writing through
// it. The branches must cover the same pages as ListTotal, since the two results are used
// together.
int* ListFirstLine(Station& st, Page page) {
  if (IsShortList(page)) return &st.lists.ShortFirst;
  if (page == Page::kDxMail) return &st.lists.MailFirst;
  if (page == Page::kPositions) return &st.lists.PosFirst;
  if (page == Page::kTraffic) return &st.lists.TrafficFirst;
  return nullptr;
}

void PageKeys(Station& st, std::string* key) {
  const Page page = st.screen.CurrentPage;
  int* first = ListFirstLine(st, page);
  if (first == nullptr) {
    key->clear();
    return;
  }
  const int total = ListTotal(st, page);
  // Read now because *key is overwritten with the answer at the end.
  const bool home = *key == "G";
  *first = std::max(0, *first + StepOf(*key));
  std::string command = RedrawKey(page);
  if (home) {
    const int entry = EntryUnderCursor(st, *first, total);
    // The command changes to "C" only when the selection succeeded; otherwise the page's own
    // letter stands and the list is simply shown again.
    if (IsShortList(page) && SelectLatest(st, entry)) command = "C";
    if (page == Page::kPositions && SelectPosition(st, entry)) command = "C";
  }
  *key = command;
}

int EntryUnderListCursor(Station& st, Page page) {
  const int* first = ListFirstLine(st, page);
  return first ? EntryUnderCursor(st, *first, ListTotal(st, page)) : -1;
}

void ListCursorKey(Station& st, const std::string& key) {
  namespace keys = platform::keys;
  const Page page = st.screen.CurrentPage;
  int* first = ListFirstLine(st, page);
  // The length is tested first, so that both characters can be read.
  if (first == nullptr || key.size() != 2 || key[0] != '\0') return;
  const auto scan = static_cast<unsigned char>(key[1]);
  const int move = scan == keys::kUp ? -1 : scan == keys::kDown ? 1 : 0;
  if (move == 0) return;
  const int total = ListTotal(st, page);
  // Holding the entry within 0 to total stops the cursor at either end of the list.
  const int entry = std::clamp(st.lists.CursorRow - kFirstListRow + *first + move, 0, total);
  if (entry < *first) *first = std::max(0, *first - kPageStep);
  // From first 0 with the cursor on entry 16, Down gives entry 17: first becomes 16 and the cursor
  // lands one row below the top. Up from entry 16 on that page gives 15, so first returns to 0 and
  // the cursor stands 15 rows down.
  if (entry > *first + kPageStep) *first += kPageStep;
  // Worked out from the new first line, so it must follow both page turns; the entry stays the
  // same although its row changes.
  st.lists.CursorRow = kFirstListRow + entry - *first;
  ShowPageAgain(st, page);
}

}  // namespace kivu
