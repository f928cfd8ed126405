// The "MSGS" page (the operator's outgoing and incoming lines) and the
// "BLTNS" page.
#include "kivu/ui/message_pages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;

constexpr int kRightPx = platform::Screen::kWidth - 1;
// Both pages start their body on this row: the help lines on the messages page, the first bulletin
// on the bulletins page.
constexpr int kHelpRow = 4;
constexpr int kBulletinRows = 22;    // rows the bulletin page fills before it stops adding gaps

constexpr std::array<const char*, 10> kMessageHelp = {
    " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
    " Then msgs will be REJected.   Use S to send, E to erase your lines or K to kill",
    " old msgs.  Use F2 to reply to last message.   Use /XX after TO call to indicate",
    " which of your OPS-DIGI paths to use. To copy a msg, enter a single digit line#.",
    " Send immediate Bulletins to BLN# and Announcements to BLNA.  All msgs are saved",
    " on the ALL page and to the LOGS directory if LOG is on.    Msgs to LOG are also",
    " saved there but not transmitted.  If 1st msg is  to REPLY  then it will be sent",
    " in response to all incoming messages (like when U are gone for a long time).",
    "",
    " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.",
};

// Measured as 2.3 text rows so that the band reaches a little below the heading text on row 2:
// with 14 pixels a row, 32.2 rounds to 32 while row 2 ends at 28.
int BandBottomPx(const Station& st) { return static_cast<int>(std::lround(2.3f * st.screen.RowPixels)); }

// A filled band over the heading rows with a filled inner box of another colour.
void HeadingBand(Station& st, int outer, int inner) {
  platform::Screen& s = *st.platform.screen;
  const int bottom = BandBottomPx(st);
  s.line(0, 0, kRightPx, bottom, outer, platform::LineMode::kFilledBox);
  s.line(5, 5, kRightPx - 5, bottom - 5, inner, platform::LineMode::kFilledBox);
}

// The line without a final "{" + identifier.
std::string Shown(const std::string& line) {
  // Only a one-character identifier is cut, because the "{" must be the last character but one:
  // "HELLO{5" shows as "HELLO", but "HELLO{12" stays whole.
  const std::size_t n = line.size();
  return n >= 2 && line[n - 2] == '{' ? line.substr(0, n - 2) : line;
}

void MessagesHeading(Station& st) {
  ClearScreen(st);
  HeadingBand(st, 13, 5);
  PrintAt(st, 2, 4, " ALL MESSAGES TO/FROM YOU ");
  for (std::size_t i = 0; i < kMessageHelp.size(); ++i) PrintAt(st, kHelpRow + static_cast<int>(i), 1, kMessageHelp[i]);
}

}  // namespace

void ShowMessagesPage(Station& st, bool redraw) {
  // The test needs the old CurrentPage, so it must come before the assignment below. Without a
  // redraw the heading and help lines already on screen are left alone.
  if (redraw || st.screen.CurrentPage != Page::kMessages) MessagesHeading(st);
  st.screen.CurrentPage = Page::kMessages;
  const StationTables& t = st.tables;
  // Message lines are read from index 1 up, so the highest usable index is the array size less
  // one; the clamp keeps a count outside that range from indexing past the table.
  const int out_count = std::clamp(t.OutMsgCount, 0, static_cast<int>(t.OutMsgs.size()) - 1);
  const int in_count = std::clamp(t.InMsgCount, 0, static_cast<int>(t.InMsgs.size()) - 1);
  const int last_row = st.screen.Lines - 1;
  const int first_free = kHelpRow + static_cast<int>(kMessageHelp.size());
  for (int row = first_free; row <= last_row; ++row) PrintAt(st, row, 1, std::string(80, ' '));
  // With 25 screen lines last_row is 24, and 2 outgoing plus 3 incoming lines fill rows 19 to 23.
  // The help ends at row 13, so 12 lines start at row 12 and overwrite its last two rows. Only the
  // heading routine prints the help again, which is why EraseOutgoing asks for a redraw after
  // removing lines.
  int row = std::max(1, last_row - in_count - out_count);
  for (int i = 1; i <= out_count && row <= last_row; ++i, ++row) PrintAt(st, row, 1, Padded(Shown(t.OutMsgs[static_cast<std::size_t>(i)]), 80));
  for (int i = 1; i <= in_count && row <= last_row; ++i, ++row) {
    // The 3 characters of "Fm " and 77 of text make the same 80 columns as an outgoing line, so
    // whatever stood on the row is fully overwritten.
    PrintAt(st, row, 1, "Fm " + Padded(Shown(t.InMsgs[static_cast<std::size_t>(i)]), 77));
  }
  const int bottom_px = static_cast<int>(std::lround(st.screen.RowPixels * static_cast<float>(last_row))) - 1;
  st.platform.screen->line(0, 0, kRightPx, bottom_px, 13, platform::LineMode::kBox);
}

void ShowBulletinsPage(Station& st) {
  ClearScreen(st);
  st.screen.CurrentPage = Page::kBulletins;
  st.NewBulletin = false;
  HeadingBand(st, 5, 2);
  PrintAt(st, 2, 3, " BULLETINS OF GENERAL INTEREST  ");
  PrintAt(st, 2, 52, " alt-E to ERASE Bltns ");
  const StationTables& t = st.tables;
  // Bulletins count from index 1, like the message lines.
  const int count = std::clamp(t.BulletinCount, 0, kMaxBulletins);
  const bool tall = st.screen.Lines >= 43;
  const int last_row = st.screen.Lines - 1;
  int row = kHelpRow;
  std::string sender;
  for (int i = 1; i <= count && row <= last_row; ++i) {
    const Line80& bulletin = t.Bulletins[static_cast<std::size_t>(i)];
    // Rows used so far plus bulletins still to print, this one included, must stay below the limit
    // for a blank row to be spent. At the second bulletin one row is used: with 21 bulletins 1 +
    // 20 is below 22 and a gap is allowed, with 22 it is not. Tall screens skip this test.
    const bool room = tall || row - kHelpRow + (count - i + 1) < kBulletinRows;
    // Senders are told apart by the first four columns, and only against the bulletin just before,
    // so a sender who comes up again later gets a new gap.
    if (i > 1 && bulletin.cols(1, 4) != sender && room) ++row;
    sender = bulletin.cols(1, 4);
    // The gap may have pushed row past the screen after the loop condition was tested.
    if (row > last_row) break;
    PrintAt(st, row++, 1, bulletin.text());
  }
}

}  // namespace kivu
