// Bulletins in their sorted table, and traffic between other stations in
// the mail ring.
//
//   KB2BBB>KIVU::BLN1     :second sender
//   Bulletins: "KB2BBB> BLN1:second sender"
//   KB1AAA>KIVU::KB2BBB   :see you at the club{4
//   MailRing:  "KB1AAA>2BBB:see you at the club{4"
//
// (start is the ":" opening the information field; see messages.cpp.)
// Bulletin record: 1-12 the key, the sender (at most 9) + ">" + a blank
// ("B" for a sender longer than 6) + the addressee's last 10 - sender-length
// characters, blank-padded; 13- the text from the ":" after the addressee,
// cut at its "{".  The table is kept in text order; a line with the same key
// replaces the old one, an identical line changes nothing.
// Mail-ring record: 1-11 the sender + ">" + the addressee's last 10 -
// sender-length characters; 12- 71 characters from the ":" on, identifier
// and all.  A line whose 68 characters from the ":" are in the ring
// already, and every acknowledgement (":ack" in any case), is not kept.
#include <algorithm>

#include "kivu/model/station.h"
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;
using textutil::Right;

constexpr std::size_t kWorkSlot = 24;
constexpr int kMailDupeText = 68;   // characters from the ":" compared with the ring
constexpr int kMailText = 71;       // characters from the ":" kept in the ring

// Sender (at most 9) + ">" + the addressee's last (10 - sender length) characters.
std::string SenderAddresseeKey(const std::string& sender, const std::string& addressee, bool marked) {
  const std::string call = Left(textutil::Rtrim(sender), 9);
  const int tail = 10 - static_cast<int>(call.size());
  std::string key = call + ">";
  if (marked) key += call.size() > 6 ? "B" : " ";
  return key + Right(addressee, tail);
}

void PrintIf(Station& st, int flag, const std::string& text) {
  if ((st.settings.PrinterFlags & flag) != 0 && st.platform.printer) st.platform.printer->print_line(text);
}

enum class Placement { kDuplicate, kReplace, kInsert };

// Where the line in the work slot goes: its slot and how.
Placement FindPlace(const StationTables& t, int* slot) {
  const Line80& fresh = t.Bulletins[kWorkSlot];
  *slot = 1;
  const int count = std::min(t.BulletinCount, kMaxBulletins);
  for (int i = 1; i <= count; ++i) {
    const Line80& old = t.Bulletins[static_cast<std::size_t>(i)];
    if (old == fresh) return Placement::kDuplicate;
    if (old.cols(1, 12) == fresh.cols(1, 12)) {
      *slot = i;
      return Placement::kReplace;
    }
    if (old.view() < fresh.view()) *slot = i + 1;
  }
  return Placement::kInsert;
}

// Later lines move down one slot; when the table is full its last line is lost.
void InsertBulletin(StationTables& t, int slot) {
  if (slot > kMaxBulletins) return;
  const int last = std::min(std::max(t.BulletinCount, 0) + 1, kMaxBulletins);
  for (int i = last; i > slot; --i) t.Bulletins[static_cast<std::size_t>(i)] = t.Bulletins[static_cast<std::size_t>(i - 1)];
  t.Bulletins[static_cast<std::size_t>(slot)] = t.Bulletins[kWorkSlot];
  t.BulletinCount = last;
}

}  // namespace

void StoreBulletin(Station& st, const std::string& line, int start, const std::string& sender,
                   const std::string& addressee) {
  StationTables& t = st.tables;
  const std::string from_colon = Mid(line, start + 10);
  const std::size_t brace = from_colon.find('{');
  const std::string text = brace == std::string::npos ? from_colon : from_colon.substr(0, brace);
  const std::string key = Padded(SenderAddresseeKey(sender, addressee, true), 12);
  t.Bulletins[kWorkSlot].assign(key + text);
  int slot = 1;
  const Placement place = FindPlace(t, &slot);
  if (place == Placement::kDuplicate) return;
  st.NewBulletin = true;
  AddTraffic(st, key + std::string(5, ' ') + text);
  if (place == Placement::kReplace) {
    t.Bulletins[static_cast<std::size_t>(slot)] = t.Bulletins[kWorkSlot];
  } else {
    InsertBulletin(t, slot);
  }
  PrintIf(st, kPrintBulletins, t.Bulletins[kWorkSlot].trimmed());
}

void StoreMail(Station& st, const std::string& line, int start, const std::string& sender,
               const std::string& addressee) {
  StationTables& t = st.tables;
  const std::string text = Mid(line, start + 10);
  if (textutil::Ucase(Left(text, 4)) == ":ACK") return;
  const std::string compared = Padded(Left(text, kMailDupeText), kMailDupeText);
  for (int i = 1; i <= kMailSlots; ++i) {
    if (t.MailRing[static_cast<std::size_t>(i)].cols(12, 11 + kMailDupeText) == compared) return;
  }
  t.MailNext = t.MailNext >= kMailSlots || t.MailNext < 0 ? 1 : t.MailNext + 1;
  Line80& ring = t.MailRing[static_cast<std::size_t>(t.MailNext)];
  ring.assign(Padded(SenderAddresseeKey(sender, addressee, false), 11) + Left(text, kMailText));
  if (st.screen.CurrentPage == Page::kMail) Ui(st).ShowMailPage(st);
  PrintIf(st, kPrintMail, ring.trimmed());
}

void EraseAllBulletins(Station& st) {
  StationTables& t = st.tables;
  for (Line80& bulletin : t.Bulletins) bulletin.assign("");
  t.BulletinCount = 0;
  Ui(st).ShowBulletinsPage(st);
}

}  // namespace kivu
