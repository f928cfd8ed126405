// Reading backup records into the station tables.  Every slot index goes
// through a cap, so a file of any length or content stays inside the tables.
//
// One record a line: a tag, ",", the text (from tests/kivu/core/golden/
// backup_own.bk):
//   c, 40.5 ,-12.25 , 64        the view: latitude, longitude, range
//   l,N0OWN     221200 >own status       an L-list (latest text) record;
//                                        the saving station's own status
//                                        first
//   d,*K1>KIVU,RELAY            the station's header ("*": heard direct)
//   p,K1        !221200z4111.50N/07243.75W>090/025/comment
//                               a P-list (position) record
//   a,K1        221200 >line 1  a traffic-log line
//   r,mail ring line 6          a mail-ring line, oldest first
//   s,K1       :hello there{1   an outgoing message line
//   t,K3       221200 :to me number 1    an incoming message line
//   n,K2       ""               heard counts: the call (9), then one
//                               character an hour, newest first (count + 32)
//   h,K1,1,2,3,990,5            old heard counts (backup_old.bk): oldest
//                               first, a count of 990 or more ends them
// Merging a file into the tables takes only c, l, d, p and a; r, n and h
// are read when the file replaces the tables, s and t only when it is the
// station's own file replacing them.
// Quirks: a P-list record of the old layout (seven more characters after
// column 10: the latitude's "." in column 30) loses its columns 11-17; an
// own object ("+" in column 11) comes back as a net-control object ("*");
// control characters become blanks; a line without a "," or with an
// unknown tag is skipped.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kivu/app/backup_file.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr int kLatestCap = 94;
constexpr int kDigiCap = 95;
constexpr int kPosCap = 94;
constexpr int kTrafficCap = 48;
constexpr int kOutMsgCap = 9;
constexpr int kInMsgCap = 22;
constexpr int kHeardCap = 94;          // heard rows follow the L-list slots 0..94
constexpr int kMaxHeardNumbers = 25;   // numbers read from one old "h" record
constexpr int kHeardEndMark = 990;     // a count this high ends an "h" record
constexpr int kMaxHourCount = 95;      // a heard row's character stops at code 127
constexpr float kOutMsgRetry_s = 120;
constexpr float kOutMsgSpread_s = 60;

// The running state of one load.
struct Reader {
  Reader(Station& station, bool replacing) : st(station), replace(replacing) {}
  Station& st;
  bool replace = false;
  BackupLoadResult result;
  int ring_slot = 0;    // last ring slot written
  int heard_slot = -1;  // last heard row written by an "n" or "h" record
};

// The slot after count, held at cap: further records overwrite the last slot.
int NextSlot(int count, int cap) { return std::clamp(count + 1, 1, cap); }

std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// "c": the view centre and range; a record without three finite numbers, or
// whose centre is off the globe (the configuration's rule for the centre), is
// skipped.
void ReadView(Reader& r, std::string_view text) {
  const std::vector<std::string> fields = SplitCommas(text);
  if (fields.size() < 3) return;
  float values[3];
  for (int i = 0; i < 3; ++i) {
    values[i] = static_cast<float>(textutil::Val(fields[static_cast<std::size_t>(i)]));
    if (!std::isfinite(values[i])) return;
  }
  if (!kLatitudeRange.holds(values[0]) || !kLongitudeRange.holds(values[1])) return;
  r.st.view = {values[0], values[1], values[2]};
}

// "l": the next L-list slot.  The first record in slot 1 that carries the own
// status's call is the saving station's own status: the slot is freed again.
void ReadLatest(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  const int slot = NextSlot(t.LatestCount, kLatestCap);
  t.LatestCount = slot;
  t.LatestList[slot].assign(text);
  t.HeardHours[slot] = HourRow();  // a new station starts with no heard counts
  if (slot == 1 && t.LatestList[1].cols(1, 9) == t.LatestList[0].cols(1, 9)) {
    t.LatestCount = 0;
    r.result.own_file = true;
  }
}

void ReadDigi(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  t.DigiCount = NextSlot(t.DigiCount, kDigiCap);
  t.DigiList[t.DigiCount].assign(text);
}

// A record in the old layout: seven more characters after column 10, so its
// latitude's "." stands in column 30.  A record of today's layout has its
// hemisphere letters in columns 26 and 36 (and the latitude's "." in column
// 23) and is never taken for one, whatever its other columns hold: else it
// would lose columns 11-17 at every save and reload.
bool OldLayout(const std::string& record) {
  const auto at = [&](std::size_t column) { return column <= record.size() ? record[column - 1] : ' '; };
  const bool letters_in_place = (at(26) == 'N' || at(26) == 'S') && (at(36) == 'E' || at(36) == 'W');
  return at(30) == '.' && at(23) != '.' && !letters_in_place;
}

// "p": the old layout loses its columns 11-17; an own object of the saving
// station ("+") becomes a net-control object ("*").
void ReadPos(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  std::string record(text);
  if (OldLayout(record)) record = textutil::Left(record, 10) + textutil::Mid(record, 18);
  const int slot = NextSlot(t.PosCount, kPosCap);
  t.PosCount = slot;
  t.PosList[slot].assign(record);
  if (t.PosList[slot].col(11) == '+') t.PosList[slot].setCol(11, '*');
  t.PosNextTx[slot] = 0;
  t.PosTxLevel[slot] = 8;
}

void ReadTraffic(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  t.TrafficCount = NextSlot(t.TrafficCount, kTrafficCap);
  t.TrafficLog[t.TrafficCount].assign(text);
}

void ReadRing(Reader& r, std::string_view text) {
  r.ring_slot = NextSlot(r.ring_slot, kMailSlots);
  r.st.tables.MailRing[r.ring_slot].assign(text);
  r.result.ring_records = std::min(r.result.ring_records + 1, kMailSlots);
}

void ReadOutMsg(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  const int slot = NextSlot(t.OutMsgCount, kOutMsgCap);
  t.OutMsgCount = slot;
  t.OutMsgs[slot] = CappedText(text);
  const float spread_s = static_cast<float>(r.st.platform.random.rnd()) * kOutMsgSpread_s;
  t.OutMsgNextTx[slot] = r.st.platform.clock.timer() + spread_s;
  t.OutMsgPeriod[slot] = kOutMsgRetry_s;
}

void ReadInMsg(Reader& r, std::string_view text) {
  StationTables& t = r.st.tables;
  const int slot = NextSlot(t.InMsgCount, kInMsgCap);
  t.InMsgCount = slot;
  t.InMsgs[slot] = CappedText(text);
  t.InMsgDupes[slot] = 0;
}

int NextHeardSlot(Reader& r) {
  r.heard_slot = std::min(r.heard_slot + 1, kHeardCap);
  return r.heard_slot;
}

// "n": the heard row after the 9-character call.
void ReadHeard(Reader& r, std::string_view text) {
  r.st.tables.HeardHours[NextHeardSlot(r)].assign(textutil::Mid(text, 10));
}

// "h" (old format): the call, then hourly counts oldest first; each count
// goes in front of the row, so the newest ends in column 1.
void ReadOldHeard(Reader& r, std::string_view text) {
  r.result.old_heard = true;
  HourRow& row = r.st.tables.HeardHours[NextHeardSlot(r)];
  const std::vector<std::string> fields = SplitCommas(text);
  const std::size_t last = std::min<std::size_t>(fields.size(), kMaxHeardNumbers + 1);
  for (std::size_t i = 1; i < last; ++i) {
    const double count = textutil::Val(fields[i]);
    if (!(count < kHeardEndMark)) break;  // the end mark (a NaN ends it too)
    // A count is held to 0..95 as the heard rows hold it: a negative one would
    // put a control character (a line break even) into the row.
    const int held = std::clamp(textutil::Cint(count), 0, kMaxHourCount);
    row.assign(textutil::Chr(held + 32) + row.cols(1, HourRow::kWidth - 1));
  }
}

void ReadRecord(Reader& r, std::string_view tag, std::string_view text) {
  const bool own_replace = r.replace && r.result.own_file;
  if (tag == "c") ReadView(r, text);
  else if (tag == "l") ReadLatest(r, text);
  else if (tag == "d") ReadDigi(r, text);
  else if (tag == "p") ReadPos(r, text);
  else if (tag == "a") ReadTraffic(r, text);
  else if (tag == "r" && r.replace) ReadRing(r, text);
  else if (tag == "s" && own_replace) ReadOutMsg(r, text);
  else if (tag == "t" && own_replace) ReadInMsg(r, text);
  else if (tag == "n" && r.replace) ReadHeard(r, text);
  else if (tag == "h" && r.replace) ReadOldHeard(r, text);
  // Any other record is skipped whole.
}

// Replace mode starts from empty lists; the stations' rows stay until overwritten.
void EmptyLists(StationTables& t) {
  for (int i = 1; i <= std::min(t.LatestCount, kLListSize + 1); ++i) t.DigiList[i] = Line80();
  t.LatestCount = 0;
  t.PosCount = 0;
  t.TrafficCount = 0;
  t.DigiCount = 0;
  t.MailNext = 0;
  t.InMsgCount = 0;
  t.OutMsgCount = 0;
}

}  // namespace

BackupLoadResult LoadBackupLines(Station& st, const std::vector<std::string>& lines, bool replace) {
  Reader reader(st, replace);
  StationTables& t = st.tables;
  if (replace) {
    EmptyLists(t);
  } else if (!st.settings.DxClusterMode) {
    // Outside DX-cluster mode DigiList runs parallel to LatestList, so the
    // appended records go after the existing stations' ones.
    t.DigiCount = std::clamp(t.LatestCount, 0, kDigiCap - 1);
  }
  for (const std::string& raw : lines) {
    // A file from elsewhere (another station's, the network's) may hold
    // control characters: no table record keeps one.
    const std::string line = textutil::BlankBelowBlank(raw);
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;  // not a record: no tag
    const std::string_view whole(line);
    ReadRecord(reader, whole.substr(0, comma), whole.substr(comma + 1));
  }
  t.MailNext = replace ? reader.result.ring_records : 0;
  return reader.result;
}

}  // namespace kivu
