#pragma once
// The station tables: everything kivu knows about the stations it hears and
// about its own station, in fixed-size tables made once at start-up.  Most
// records are 80-character texts whose columns follow the packet format, so a
// record prints, saves and re-parses as it is.
//
// Every table has a slot 0 (own station or a header row unless said
// otherwise); data entries occupy slots 1..count, a count being the index of
// the last used slot.  A full table evicts its oldest entry, never fails, and
// nothing here writes outside a table.  The operations are pure: what needs
// the operator, a device or another part of the station comes in as a
// parameter or goes out as a result.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/text/record.h"

namespace kivu {

struct Station;

inline constexpr int kPListSize = 95;        // PosList and its "full" test
inline constexpr int kLListSize = 95;        // LatestList and its "full" test
inline constexpr int kTrafficSize = 95;      // TrafficLog "full" test
inline constexpr int kMailSlots = 23;        // MailRing ring slots 1..23
inline constexpr int kHeardQuerySlot = 97;   // HeardHours row counting queries
inline constexpr int kMaxVariableText = 255;  // longest variable-text element

using Line80 = textutil::Record<80>;
using HourRow = textutil::Record<23>;   // one character per hour, newest first

// A PosList record's plotted position as numbers, with the text of columns
// 19-36 it was read from (PlottedPosition, kivu/model/position_record.h).
struct PlottedAt {
  std::array<char, 18> text{};
  float lat = 0;
  float lon_west = 0;
  bool known = false;
};

struct StationTables {
  // P-list: stations, objects and (slot 0) the own position; slot 95 is the
  // track replay's work slot.
  std::array<Line80, kPListSize + 2> PosList{};
  std::array<float, kPListSize + 1> PosNextTx{};          // own object: next send, s since midnight
  std::array<std::int16_t, kPListSize + 1> PosTxLevel{};  // own object: repetition level
  int PosCount = 0;
  // Beside PosList: each slot's position as the map last read it, so that a
  // record whose position columns are unchanged is not parsed again.
  std::array<PlottedAt, kPListSize + 2> PosPlotted{};

  // L-list: latest packet of each station heard; slot 0 the own status.
  std::array<Line80, kLListSize + 2> LatestList{};
  int LatestCount = 0;
  // Parallel to LatestList: "*" in column 1 once heard direct, the raw header
  // from column 2.  In DX-cluster mode DX mail lines with their own count.
  std::array<Line80, kLListSize + 2> DigiList{};
  int DigiCount = 0;
  // Parallel to LatestList: packets per hour + 32; slot 0 the hour labels,
  // slot 97 the queries per hour.
  std::array<HourRow, kLListSize + 3> HeardHours{};

  // Received text packets: call (9), blank, LocalStampSp, information field.
  std::array<Line80, kTrafficSize + 2> TrafficLog{};
  int TrafficCount = 0;
  // The traffic line that was second to last when the log file was last
  // written; empty before the first write (the log writer sets it).
  std::string LogMarker;

  std::array<Line80, 25> Bulletins{};   // sorted by 12-character key; slot 24 work slot
  int BulletinCount = 0;

  std::array<std::string, 11> OutMsgs{};  // outgoing message lines, slots 1..9
  std::array<float, 11> OutMsgNextTx{};   // next transmission, s since midnight
  std::array<float, 11> OutMsgPeriod{};   // current retry period, s
  int OutMsgCount = 0;

  std::array<std::string, 23> InMsgs{};   // incoming message lines, slots 1..22
  std::array<float, 23> InMsgDupes{};     // further copies received after storing
  int InMsgCount = 0;

  std::array<Line80, 25> MailRing{};      // ring of slots 1..23
  int MailNext = 0;                       // last written ring slot, 0 none

  std::array<Line80, 200> TrackHist{};    // position history, slots 1..199
  int TrackCount = 0;

  std::array<std::string, 37> SymbolDraw{};   // symbol drawing strings
  // Rain history: slots 0-5 the counter at each ten-minute slot, slot 7 the
  // last slot written (9 while the history is not started).
  std::array<std::int16_t, 8> WxCounts{0, 0, 0, 0, 0, 0, 0, 9};
  std::array<std::int16_t, 27> WxSamples{};
};

// A variable-text element as stored: text cut to 255 characters.
std::string CappedText(std::string_view text);

// The slot of LatestList (0..LatestCount, first match upwards) whose first 9
// characters equal call blank-padded or cut to 9; -1 when absent.
int FindLatest(const StationTables& t, std::string_view call);
// Same over PosList slots 0..PosCount.
int FindPos(const StationTables& t, std::string_view call);

// Appends call (9) + " " + local_stamp_sp + word to LatestList and returns its
// slot.  A full list drops slot 1, moving HeardHours (and, outside DX-cluster
// mode, DigiList) with it.  The new station's HeardHours row starts blank and,
// outside DX-cluster mode, its DigiList record blank.
int AddLatest(StationTables& t, std::string_view call, std::string_view word,
              std::string_view local_stamp_sp, bool dx_cluster_mode);

// Removes LatestList entry slot (1..LatestCount) with its HeardHours row and,
// outside DX-cluster mode, its DigiList record, closing the gap.  False when
// slot is no entry.
bool DeleteLatest(StationTables& t, int slot, bool dx_cluster_mode);

// Appends name (9) + " @******/0000.00N/00000.00W/000/000" to PosList with
// PosNextTx 0 and PosTxLevel 8; returns its slot.  A full list evicts slot 1
// as DeletePos does (no kill offer); a tracked station ("T" in column 10)
// that then stands in slot 1 moves to the end of the list, and pending_slot
// and hooked_slot follow the entries they point at in that move.
int AddPos(StationTables& t, std::string_view name, int& pending_slot, int& hooked_slot);

enum class DeleteOutcome {
  kNothing,  // slot was not an entry (0 or beyond PosCount)
  kDeleted,  // the entry is gone, the later ones moved up
  kKilled,   // an own object kept as killed ("_"), to be sent as a kill
};

// Removes PosList entry slot (1..PosCount) with its parallel values, closing
// the gap.  pending_slot (the NMEA decoder's pending slot, -1 none) drops by
// one when it lay beyond the slot and becomes -1 when it reaches 0 or was the
// deleted slot itself; hooked_slot becomes -1.  For an own object ("+") in a
// slot other than 1, ask_kill is asked first ("KILL from everyone elses screen
// too (Y/N) [N]"); true keeps the entry with kind "_", PosTxLevel 8 and
// PosNextTx now_s, and changes nothing else.
DeleteOutcome DeletePos(StationTables& t, int slot, const std::function<bool()>& ask_kill,
                        float now_s, int& pending_slot, int& hooked_slot);

// What storing a traffic line did.
struct TrafficStored {
  bool stored = false;      // false: a repeated status line, nothing changed
  std::string print_text;   // for the printer log, trailing blanks off; "" when not printed
};

// Printer-flag bits of the traffic log.
inline constexpr int kPrintMessages = 2;  // "M"
inline constexpr int kPrintStatus = 8;    // "S"

// Appends line (cut to 80) to TrafficLog.  When the log is full, the oldest
// line goes; log_save_request is raised first when slot 1 or 2 holds
// LogMarker or no log has been written yet.  print_text is set when
// printer_flags print lines of its kind: a message (":" in column 18, no
// "BLN" from the fifth character on) under M, a status or position (">", "@"
// or "/" in column 18) under S.
TrafficStored AddTraffic(StationTables& t, std::string_view line, int printer_flags,
                         bool& log_save_request);
// The status store's form: as AddTraffic, but a line whose 25 characters from
// column 18 equal those of the last stored line is not stored again.
TrafficStored AddStatusLine(StationTables& t, std::string_view line, int printer_flags,
                            bool& log_save_request);
// The same on the station: its printer flags, its log-save request, and the
// line printed when its kind is selected.
void AddTraffic(Station& st, std::string_view line);
void AddStatusLine(Station& st, std::string_view line);

// One more packet heard from the LatestList station in slot (1..LatestCount)
// this hour; the count stops at character code 127.
void CountHeard(StationTables& t, int slot);

// The clock as the hour tick needs it.
struct TickTime {
  int local_hour = 0;       // hour of the PC clock, 0..23
  std::string date_text;    // "MM-DD-YYYY"
  std::string time_text;    // "HH:MM:SS"
  float now_s = 0;          // seconds since midnight
};

// The new hour: HeardHours rows shift one hour (label of the new hour in front
// of row 0, a blank in front of rows 1..97); ids_this_hour becomes 0; a DF
// beam heading set by hand (beam_time_s, 0 none) more than 3 hours ago is
// cancelled on the own position and beam_time_s becomes 0; a tick line goes
// into MailRing, overwriting the previous one when no traffic came between.
void HourTick(StationTables& t, const TickTime& when, float& beam_time_s, int& ids_this_hour);
// The hour tick on the station's own clock and counters.
void RunHourTick(Station& st);

// Exchange sort of LatestList (key: 6 characters from column 11, HeardHours and,
// outside DX-cluster mode, DigiList moving along) and PosList (key: 6
// characters from column 12, PosNextTx and PosTxLevel moving along).  show is
// called with each of the two progress notes before its sort.
void OrderLists(StationTables& t, bool dx_cluster_mode,
                const std::function<void(const std::string&)>& show);

// Empties LatestList (and HeardHours rows), PosList, MailRing and TrafficLog.
// The caller shows the L-list page afterwards.
void ClearAll(StationTables& t);

// Symbol table and symbol (two characters) for PosList entry slot whose report
// carries none: by the SSID of its call through ssid_symbols, overridden by a
// "{x}" or "{tx}" status in LatestList; slot 0 gives the own columns 27 and 37.
std::string SsidSymbol(const StationTables& t, int slot, std::string_view ssid_symbols);

}  // namespace kivu
