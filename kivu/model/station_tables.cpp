/*
 * Adds, finds, removes, sorts and clears entries in the fixed-size tables of StationTables,
 * addressing fields by column number. Parallel arrays share slot numbers, so moving a LatestList
 * or PosList entry takes its companions along, and AddPos and DeletePos also correct slot numbers
 * held by the caller. Traffic lines pass from AddStatusLine to AddTraffic, and the Station
 * overloads hand the result to the printer. HourTick opens a new hour column in HeardHours, and
 * CountHeard counts into that first column until the next tick.
 */
#include "kivu/model/station_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "kivu/model/station.h"
#include "kivu/model/timers.h"
#include "shared/text/basic.h"
#include "shared/text/inline_text.h"
#include "shared/text/padded.h"

namespace kivu {
namespace {

// Follows a 9-character name, so the kind "@" lands in column 11, the time in 12-17, the latitude
// in 19-26 and the longitude in 28-36. The asterisks sort before digits, which puts entries still
// without a time first in OrderLists.
constexpr const char* kNewPosTail = " @******/0000.00N/00000.00W/000/000";
constexpr std::int16_t kNewTxLevel = 8;
constexpr float kBeamCancelSeconds = 10800;
constexpr int kLastHeardRow = kHeardQuerySlot;
constexpr int kHeardCountLimit = 127;

// A count as an index that stays inside a table whose data slots end at last.
int Clamped(int count, int last) { return std::clamp(count, 0, last); }

using textutil::Call9;  // a call sign or name as the first 9 columns of a record hold it

// Returns the lowest matching slot, slot 0 included. count is the last index to test, not the
// number of records, so a count of 0 still tests slot 0.
int FindCall(const Line80* records, int count, std::string_view call) {
  // Columns 1-9 compared as one 8-byte word and the ninth byte: a table is
  // searched for every heard packet.
  char key[9];
  std::memset(key, ' ', sizeof key);
  textutil::CopyChars(key, call.data(), std::min(call.size(), sizeof key));
  std::uint64_t key_head;
  // The eight bytes are only tested for equality, so the byte order of the machine does not
  // matter; memcpy avoids an unaligned read.
  std::memcpy(&key_head, key, 8);
  const auto head_of = [records](int i) {
    std::uint64_t head;
    std::memcpy(&head, records[i].view().data(), 8);
    return head;
  };
  const auto matches = [&](int i) { return head_of(i) == key_head && records[i].view()[8] == key[8]; };
  int i = 0;
  // Four records a step while none of their first eight columns match.
  for (; i + 3 <= count; i += 4) {
    // The single "|" evaluates all four comparisons and leaves one branch per step. A hit only
    // says that one of the four may match; the loop below finds which one and checks the ninth
    // column.
    if ((head_of(i) == key_head) | (head_of(i + 1) == key_head) | (head_of(i + 2) == key_head) |
        (head_of(i + 3) == key_head))
      break;
  }
  // Starts at the first record of the group that stopped the loop above, or at the up to three
  // left over. When the ninth column differs, it goes on one record at a time to the end.
  for (; i <= count; ++i) {
    if (matches(i)) return i;
  }
  return -1;
}

// Every value that belongs to a slot must move here, or an own object would take over another
// entry's send time and repetition level.
void SwapPos(StationTables& t, int a, int b) {
  std::swap(t.PosList[a], t.PosList[b]);
  std::swap(t.PosNextTx[a], t.PosNextTx[b]);
  std::swap(t.PosTxLevel[a], t.PosTxLevel[b]);
}

// Moves the PosList entries from..to one slot up (toward from), the entry at
// from going to to.
void RotatePosUp(StationTables& t, int from, int to) {
  for (int i = from; i < to; ++i) SwapPos(t, i, i + 1);
}

// Takes entry slot out of PosList: the later ones move up, the freed last slot
// is blanked, and the slots held elsewhere are adjusted.
void RemovePosEntry(StationTables& t, int slot, int& pending_slot, int& hooked_slot) {
  // Callers pass a slot in 1..count. The rotation brings the removed entry to the last slot, where
  // it is blanked with its send values.
  const int count = Clamped(t.PosCount, kPListSize - 1);
  RotatePosUp(t, slot, count);
  t.PosList[count] = Line80{};
  t.PosNextTx[count] = 0;
  t.PosTxLevel[count] = 0;
  t.PosCount = count - 1;
  // An entry beyond the gap moved down by one number: with slot 3 removed, a pending slot of 7
  // becomes 6, and one of 2 stays.
  if (pending_slot == slot) {
    pending_slot = -1;
  } else if (pending_slot > slot) {
    pending_slot -= 1;
    if (pending_slot == 0) pending_slot = -1;
  }
  hooked_slot = -1;
}

// A slot held elsewhere, after the entry in slot 1 moved to slot last.
void FollowMoveToEnd(int& held_slot, int last) {
  // With last 93, a held slot of 1 becomes 93 and one of 5 becomes 4, matching RotatePosUp(t, 1,
  // 93). A slot of 0 or -1 stays as it is.
  if (held_slot == 1) {
    held_slot = last;
  } else if (held_slot > 1 && held_slot <= last) {
    held_slot -= 1;
  }
}

bool PrintsLine(const Line80& line, int printer_flags) {
  const char info = line.col(18);
  if (info == ':') {
    return (printer_flags & kPrintMessages) != 0 && textutil::Instr(5, line.view(), "BLN") == 0;
  }
  if (info == '>' || info == '@' || info == '/') return (printer_flags & kPrintStatus) != 0;
  return false;
}

bool HoldsLogMarker(const StationTables& t, int slot) {
  // The marker is made a record first, so both sides are cut or padded to 80 columns before they
  // are compared.
  return t.TrafficLog[slot] == Line80(t.LogMarker);
}

// Sorts slots 1..count in ascending order and leaves slot 0 in place. records must refer to the
// very array that swap_slots changes, because later comparisons read the swapped contents. Entries
// with equal keys may change their relative order.
template <std::size_t N>
void ExchangeSort(int count, int key_column, const std::array<Line80, N>& records,
                  const std::function<void(int, int)>& swap_slots) {
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (records[j].cols(key_column, key_column + 5) < records[i].cols(key_column, key_column + 5)) {
        swap_slots(i, j);
      }
    }
  }
}

// The SSID after the first "-" of a call: its one or two digits, 0 when none.
int SsidOf(const std::string& call) {
  const std::size_t dash = call.find('-');
  if (dash == std::string::npos) return 0;
  int ssid = 0;
  for (std::size_t i = dash + 1; i < call.size() && i <= dash + 2; ++i) {
    if (call[i] < '0' || call[i] > '9') break;
    ssid = ssid * 10 + (call[i] - '0');
  }
  return ssid;
}

// The symbol a "{x}" or "{tx}" status gives, "" when the status is no such text.
std::string StatusSymbol(const Line80& latest) {
  if (latest.col(18) != '{') return "";
  // "{x}" gives "/x", with the table filled in, while "{tx}" gives "tx" as written. The shorter
  // form is tested first.
  if (latest.col(20) == '}') return std::string("/") + latest.col(19);
  if (latest.col(21) == '}') return latest.cols(19, 20);
  return "";
}

}  // namespace

std::string CappedText(std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(kMaxVariableText)));
}

int FindLatest(const StationTables& t, std::string_view call) {
  return FindCall(t.LatestList.data(), Clamped(t.LatestCount, kLListSize - 1), call);
}

int FindPos(const StationTables& t, std::string_view call) {
  return FindCall(t.PosList.data(), Clamped(t.PosCount, kPListSize - 1), call);
}

bool DeleteLatest(StationTables& t, int slot, bool dx_cluster_mode) {
  const int count = Clamped(t.LatestCount, kLListSize - 1);
  if (slot < 1 || slot > count) return false;
  // Slots close up from the gap onwards, so the order of arrival is kept and slot 1 stays the next
  // to be evicted. DigiList is left alone in DX-cluster mode because its records then do not
  // belong to these slots.
  for (int i = slot; i < count; ++i) {
    t.LatestList[i] = t.LatestList[i + 1];
    t.HeardHours[i] = t.HeardHours[i + 1];
    if (!dx_cluster_mode) t.DigiList[i] = t.DigiList[i + 1];
  }
  t.LatestList[count] = Line80{};
  t.HeardHours[count] = HourRow{};
  if (!dx_cluster_mode) t.DigiList[count] = Line80{};
  t.LatestCount = count - 1;
  return true;
}

int AddLatest(StationTables& t, std::string_view call, std::string_view word,
              std::string_view local_stamp_sp, bool dx_cluster_mode) {
  // The list is full at 94 entries: dropping slot 1 leaves 93, and the new station takes slot 94.
  // The count is read again afterwards because DeleteLatest changes it.
  if (Clamped(t.LatestCount, kLListSize - 1) + 1 >= kLListSize) DeleteLatest(t, 1, dx_cluster_mode);
  const int slot = Clamped(t.LatestCount, kLListSize - 1) + 1;
  t.LatestCount = slot;
  t.LatestList[slot].assign(Call9(call) + " " + std::string(local_stamp_sp) + std::string(word));
  t.HeardHours[slot] = HourRow{};
  if (!dx_cluster_mode) t.DigiList[slot] = Line80{};
  return slot;
}

int AddPos(StationTables& t, std::string_view name, int& pending_slot, int& hooked_slot) {
  t.PosCount = Clamped(t.PosCount, kPListSize - 1);
  if (t.PosCount + 1 >= kPListSize) {
    RemovePosEntry(t, 1, pending_slot, hooked_slot);
    // Moving a tracked station away from slot 1 keeps it from being the next one evicted. This
    // runs before the new entry is added, so the new entry still ends up last.
    if (t.PosList[1].col(10) == 'T') {
      RotatePosUp(t, 1, t.PosCount);
      FollowMoveToEnd(pending_slot, t.PosCount);
      FollowMoveToEnd(hooked_slot, t.PosCount);
    }
  }
  const int slot = ++t.PosCount;
  t.PosList[slot].assign(Call9(name) + kNewPosTail);
  t.PosNextTx[slot] = 0;
  t.PosTxLevel[slot] = kNewTxLevel;
  return slot;
}

DeleteOutcome DeletePos(StationTables& t, int slot, const std::function<bool()>& ask_kill,
                        float now_s, int& pending_slot, int& hooked_slot) {
  if (slot < 1 || slot > Clamped(t.PosCount, kPListSize - 1)) return DeleteOutcome::kNothing;
  // The order of the tests matters: the operator is asked only for an own object outside slot 1,
  // and an empty ask_kill means plain deletion. A killed entry has "_" in column 11, so deleting
  // it again removes it without a question.
  if (slot != 1 && t.PosList[slot].col(11) == '+' && ask_kill && ask_kill()) {
    t.PosList[slot].setCol(11, '_');
    t.PosTxLevel[slot] = kNewTxLevel;
    t.PosNextTx[slot] = now_s;
    return DeleteOutcome::kKilled;
  }
  RemovePosEntry(t, slot, pending_slot, hooked_slot);
  return DeleteOutcome::kDeleted;
}

TrafficStored AddTraffic(StationTables& t, std::string_view line, int printer_flags,
                         bool& log_save_request) {
  int slot = Clamped(t.TrafficCount, kTrafficSize - 1) + 1;
  if (slot >= kTrafficSize) {
    // Tested before the shift, while slot 1 still holds the line about to be lost. The request is
    // only ever raised here; clearing it is left to others.
    if (t.LogMarker.empty() || HoldsLogMarker(t, 1) || HoldsLogMarker(t, 2)) log_save_request = true;
    slot = kTrafficSize - 1;
    // Slots 2..94 move to 1..93, which frees slot 94 for the new line.
    for (int i = 1; i < slot; ++i) t.TrafficLog[i] = t.TrafficLog[i + 1];
  }
  t.TrafficCount = slot;
  t.TrafficLog[slot].assign(line);
  TrafficStored result;
  result.stored = true;
  // Tests the stored record rather than line, so column 18 exists even when the text is short.
  if (PrintsLine(t.TrafficLog[slot], printer_flags)) result.print_text = t.TrafficLog[slot].trimmed();
  return result;
}

TrafficStored AddStatusLine(StationTables& t, std::string_view line, int printer_flags,
                            bool& log_save_request) {
  const int last = Clamped(t.TrafficCount, kTrafficSize - 1);
  // Call and time stand before column 18, so the same text with a newer time still counts as a
  // repeat. An empty log has nothing to compare with and stores the line.
  if (last >= 1 && Line80(line).cols(18, 42) == t.TrafficLog[last].cols(18, 42)) return {};
  return AddTraffic(t, line, printer_flags, log_save_request);
}

void CountHeard(StationTables& t, int slot) {
  if (slot < 1 || slot > Clamped(t.LatestCount, kLListSize - 1)) return;
  // The count is the character code minus 32: a blank is 0, and after three packets the code is
  // 35. The limit of 127 therefore stands for 95 packets.
  const int code = static_cast<unsigned char>(t.HeardHours[slot].col(1));
  if (code < kHeardCountLimit) t.HeardHours[slot].setCol(1, static_cast<char>(code + 1));
}

void HourTick(StationTables& t, const TickTime& when, float& beam_time_s, int& ids_this_hour) {
  // Hour 14 becomes character code 46. The clamp keeps the label in codes 32 to 55 whatever hour
  // comes in.
  const char label = static_cast<char>(std::clamp(when.local_hour, 0, 23) + 32);
  t.HeardHours[0].assign(std::string(1, label) + t.HeardHours[0].cols(1, HourRow::kWidth - 1));
  // Runs over all rows, not just those up to LatestCount, so that the query row 97 shifts in step
  // with the labels. Keeping columns 1-22 drops the oldest hour.
  for (int i = 1; i <= kLastHeardRow; ++i) {
    t.HeardHours[i].assign(" " + t.HeardHours[i].cols(1, HourRow::kWidth - 1));
  }
  ids_this_hour = 0;
  if (beam_time_s != 0 && SecondsSince(when.now_s, beam_time_s) > kBeamCancelSeconds) {
    t.PosList[0].setCols(38, "Beam heading canceled after 3 hours");
    beam_time_s = 0;
  }
  int& next = t.MailNext;
  next = Clamped(next, kMailSlots);
  // Column 6 of a tick line is its "*". With ticks in slots 4 and 5, the next one overwrites slot
  // 5, so a quiet spell keeps its first and its latest tick without pushing mail out of the ring.
  const bool ticks_only = next >= 1 && t.MailRing[next].col(6) == '*' && t.MailRing[next - 1].col(6) == '*';
  if (!ticks_only) next = next >= kMailSlots ? 1 : next + 1;
  t.MailRing[next].assign("TIME * TICK:" + when.date_text + " " + when.time_text);
}

void RunHourTick(Station& st) {
  const platform::Clock& clock = st.platform.clock;
  TickTime when;
  // The hour is taken from characters 3 and 4 of LocalStamp.
  when.local_hour = static_cast<int>(textutil::Val(textutil::Mid(st.stamps.LocalStamp, 3, 2)));
  when.date_text = clock.date();
  when.time_text = clock.time();
  when.now_s = clock.timer();
  HourTick(st.tables, when, st.BeamTime, st.periodic.IdsThisHour);
}

namespace {
// A stored traffic line goes to the printer when its kind is selected.
void PrintTraffic(Station& st, const TrafficStored& stored) {
  // A repeated status line arrives here with an empty print_text and so prints nothing. The
  // printer may be absent.
  if (!stored.print_text.empty() && st.platform.printer) st.platform.printer->print_line(stored.print_text);
}
}  // namespace

void AddTraffic(Station& st, std::string_view line) {
  PrintTraffic(st, AddTraffic(st.tables, line, st.settings.PrinterFlags, st.periodic.LogSaveRequest));
}

void AddStatusLine(Station& st, std::string_view line) {
  PrintTraffic(st, AddStatusLine(st.tables, line, st.settings.PrinterFlags, st.periodic.LogSaveRequest));
}

void OrderLists(StationTables& t, bool dx_cluster_mode,
                const std::function<void(const std::string&)>& show) {
  if (show) show("Ordering LATEST STATUS with latest last.");
  // Column 11 follows the call and a blank in LatestList; in PosList the kind takes column 11, so
  // its key starts one column later.
  ExchangeSort(Clamped(t.LatestCount, kLListSize - 1), 11, t.LatestList, [&](int a, int b) {
    std::swap(t.LatestList[a], t.LatestList[b]);
    std::swap(t.HeardHours[a], t.HeardHours[b]);
    if (!dx_cluster_mode) std::swap(t.DigiList[a], t.DigiList[b]);
  });
  if (show) show("Ordering POSITS list with latest last...");
  ExchangeSort(Clamped(t.PosCount, kPListSize - 1), 12, t.PosList,
               [&](int a, int b) { SwapPos(t, a, b); });
}

void ClearAll(StationTables& t) {
  // Slot 0 is skipped, which keeps the own status, the own position and the hour labels. The
  // counts bound these loops and so are zeroed only afterwards.
  for (int i = 1; i <= Clamped(t.LatestCount, kLListSize - 1); ++i) {
    t.LatestList[i] = Line80{};
    t.HeardHours[i] = HourRow{};
  }
  for (int i = 1; i <= Clamped(t.PosCount, kPListSize - 1); ++i) t.PosList[i] = Line80{};
  for (int i = 1; i <= kMailSlots; ++i) t.MailRing[i] = Line80{};
  t.LatestCount = 0;
  t.PosCount = 0;
  // Resetting the count is enough to empty the log: the old records stay until AddTraffic writes
  // over them from slot 1.
  t.TrafficCount = 0;
  t.MailNext = 0;
}

std::string SsidSymbol(const StationTables& t, int slot, std::string_view ssid_symbols) {
  if (slot == 0) return std::string(1, t.PosList[0].col(27)) + t.PosList[0].col(37);
  if (slot < 0 || slot > kPListSize) return "//";
  const std::string call = t.PosList[slot].cols(1, 9);
  const int latest = FindLatest(t, call);
  // Excludes both -1 for not found and slot 0, the own status.
  if (latest > 0) {
    const std::string from_status = StatusSymbol(t.LatestList[latest]);
    if (!from_status.empty()) return from_status;
  }
  const int ssid = SsidOf(call);
  if (ssid <= 0) return "//";
  // SSID 11 takes the eleventh character of ssid_symbols, in table "/". A call without an SSID, or
  // with SSID 0, got "//" above.
  return "/" + textutil::Mid(ssid_symbols, ssid, 1);
}

}  // namespace kivu
