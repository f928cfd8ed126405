// Creating, saving, editing and placing objects: the operator commands that
// run the position-edit dialog and store what it gives.
#include "kivu/app/object_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/app/key_commands_internal.h"
#include "kivu/model/station.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/page_text.h"
#include "kivu/station/position_report.h"
#include "kivu/ui/map_list.h"
#include "kivu/station/beacons.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Instr;
using textutil::Mid;

constexpr int kNoteColour = 14;
constexpr int kMaxAsks = 99;
constexpr int kMovedLevel = 5;             // repetition level of a moved or edited object
constexpr float kChangedOwnPeriod_s = 5;   // the own beacon's interval after an edit
constexpr int kLongestNumber = 6;          // digits of a saved position's running number

float Now(const Station& st) { return st.platform.clock.timer(); }

Line80& Entry(Station& st, int slot) { return st.tables.PosList[static_cast<std::size_t>(slot)]; }

// The typed part over the template (ENTER keeps the value shown).
std::string Answered(const std::string& typed, const std::string& shown, const std::string& zeros) {
  if (typed.empty()) return shown;
  return typed.size() >= zeros.size() ? typed : typed + zeros.substr(typed.size());
}

bool DigitsAt(const std::string& text, int from, int count) {
  for (int i = from; i < from + count; ++i)
    if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9') return false;
  return true;
}

// "DDMM.mmN/DDDMM.mmW": digits and points where they belong, minutes below 60,
// at most 90 degrees of latitude and (the first digit below 2) 180 of longitude.
bool PositionTextValid(const std::string& text) {
  if (text.size() != 18 || text[8] != '/' || text[4] != '.' || text[14] != '.') return false;
  if (!DigitsAt(text, 0, 4) || !DigitsAt(text, 5, 2) || !DigitsAt(text, 9, 5) || !DigitsAt(text, 15, 2)) return false;
  if ((text[7] != 'N' && text[7] != 'S') || (text[17] != 'E' && text[17] != 'W') || text[9] >= '2') return false;
  const double lat_deg = textutil::Val(text.substr(0, 2));
  const double lon_deg = textutil::Val(text.substr(9, 3));
  const bool minutes_ok = text[2] < '6' && text[12] < '6';
  return minutes_ok && (lat_deg < 90 || text.substr(0, 7) == "9000.00") &&
         (lon_deg < 180 || text.substr(9, 8) == "18000.00");
}

// The position of a new object, offered at the cursor; false when the
// operator cannot give one in the right shape.
bool AskPosition(Station& st, std::string* position) {
  const std::string cursor = DegreesToText(st.CursorLat, st.CursorLon);
  for (int ask = 0; ask < kMaxAsks; ++ask) {
    const std::string lat = cursor.substr(0, 8);
    const std::string lon = cursor.substr(9);
    const std::string new_lat = Answered(AskLine(st, "Latitude (" + lat + ")").text, lat, "0000.00");
    const std::string new_lon = Answered(AskLine(st, "Longitude (" + lon + ")").text, lon, "00000.00");
    *position = new_lat + "/" + new_lon;
    if (PositionTextValid(*position)) return true;
    ShowAboveBottom(st, " BAD FORMAT! Pse include leading zeros...", kNoteColour);
    st.platform.speaker->beep();
  }
  return false;
}

// Where area extents of an entry that is not hooked are measured from: its
// position, or the cursor when it has none.
void AnchorAt(Station& st, const Line80& rec) {
  const EntryPoint where = EntryPosition(rec);
  const bool none = where.lat == 0 && where.lon == 0;
  st.AnchorLat = none ? st.CursorLat : where.lat;
  st.AnchorLon = none ? st.CursorLon : where.lon;
}

// The cursor position into columns 19-26 and 28-36, the symbol table kept.
void PlaceAtCursor(const Station& st, Line80* rec) {
  const std::string text = DegreesToText(st.CursorLat, st.CursorLon);
  rec->setCols(19, text.substr(0, 8));
  rec->setCols(28, text.substr(9));
}

// A confirmed edit: stored unless input is locked; an entry becomes an own
// object sent at once, the own position makes its beacon due.
void StoreEdited(Station& st, int slot, const Line80& work) {
  if (st.settings.InputLock) {
    ShowAboveBottom(st, " Input is LOCKED: the change is not stored.", kNoteColour);
    return;
  }
  Entry(st, slot) = work;
  if (slot == 0) {
    st.tx.PositPeriod = kChangedOwnPeriod_s;
    BringPositionBeaconForward(st, Now(st));
    return;
  }
  Entry(st, slot).setCol(11, '+');
  st.tables.PosTxLevel[static_cast<std::size_t>(slot)] = kMovedLevel;
  st.tables.PosNextTx[static_cast<std::size_t>(slot)] = Now(st);
}

void EditAt(Station& st, int slot, bool to_cursor) {
  if (!IsPosEntry(st, slot)) return;
  if (slot != st.Hooked) AnchorAt(st, Entry(st, slot));
  Line80 work = Entry(st, slot);
  if (to_cursor) PlaceAtCursor(st, &work);
  if (PositionEditDialog(st, &work, slot)) StoreEdited(st, slot, work);
}

void Hook(Station& st, int slot) {
  st.CurPos = slot;
  st.Hooked = slot;
  ShowHookDisplay(st);
}

}  // namespace

int CommentColumn(const Line80& rec) {
  if (rec.col(37) == '\\') return 54;
  const std::string text = rec.text();
  if (const int dfs = Instr(38, text, "DFS"); dfs > 0) return std::min(dfs + 16, Line80::kWidth);
  if (const int phg = Instr(38, text, "PHG"); phg > 0) return std::min(phg + 8, Line80::kWidth);
  const char field_mark = rec.col(41);
  return field_mark == '/' || field_mark == '@' || field_mark == '1' ? 46 : 38;
}

int AreaExtent(float delta_deg) {
  const double extent = std::floor(std::sqrt(1500.0 * std::fabs(static_cast<double>(delta_deg)) + 1));
  if (!(extent < kLargestAreaExtent)) return kLargestAreaExtent;  // also a delta that is no number
  return static_cast<int>(extent);
}

std::string AreaParameters(int type_digit, int lat_extent, int colour, int lon_extent) {
  const auto two = [](int n) { return textutil::Right("0" + std::to_string(std::clamp(n, 0, 99)), 2); };
  const int shade = std::clamp(colour, 0, 15);
  const std::string colour_field = shade < 10 ? "/" + std::to_string(shade) : std::to_string(shade);
  return std::to_string(std::clamp(type_digit, 0, 9)) + two(lat_extent) + colour_field + two(lon_extent);
}

std::string SavedPositionName(const std::string& own_call, int number) {
  const std::string call = Padded(own_call, 9);
  int end = Instr(call, " ") > 0 ? Instr(call, " ") - 1 : 9;
  const int dash = Instr(5, call, "-");
  if (dash >= 5 && dash <= 7 && dash - 1 < end) end = dash - 1;
  const int start = std::max(1, end - 2);
  const std::string digits = textutil::NumberText(static_cast<float>(number));
  return Mid(call, start, end - start + 1) + textutil::Left(digits, kLongestNumber);
}

void AddObjectByName(Station& st) {
  if (st.screen.CurrentPage != Page::kMap) return;
  std::string position;
  if (!AskPosition(st, &position)) return;
  const std::string name = textutil::Trim(AskText(st, "Enter callsign or object name to add"));
  if (name.empty()) return;
  Line80 work(Padded(name, 9) + " +" + st.stamps.ZuluStamp + position + "/object" + textutil::Space(30));
  AnchorAt(st, work);
  if (!PositionEditDialog(st, &work, -1)) return;
  const int slot = AddPos(st.tables, name, st.PendingSlot, st.Hooked);
  Entry(st, slot) = work;
  st.tables.PosTxLevel[static_cast<std::size_t>(slot)] = kMovedLevel;
  st.tables.PosNextTx[static_cast<std::size_t>(slot)] = Now(st);
  Hook(st, slot);
}

void SaveOwnPosition(Station& st, char kind) {
  const std::string name = SavedPositionName(st.tables.PosList[0].cols(1, 9), ++st.SavedPosNumber);
  const int slot = AddPos(st.tables, name, st.PendingSlot, st.Hooked);
  Line80& rec = Entry(st, slot);
  rec.assign(rec.cols(1, 10) + kind + st.tables.PosList[0].cols(12, Line80::kWidth));
  rec.setCols(42, "zro");
  st.tables.PosNextTx[static_cast<std::size_t>(slot)] = Now(st);
  ShowAboveBottom(st, " Own position saved as " + name, kNoteColour);
}

void EditPosition(Station& st, int slot) { EditAt(st, slot, false); }

void ObjectDialogAtCursor(Station& st) {
  EditAt(st, IsPosEntry(st, st.Hooked) ? st.Hooked : st.CurPos, true);
}

void CreatePositFor(Station& st, int latest_slot) {
  if (latest_slot < 1 || latest_slot > std::min(st.tables.LatestCount, kLListSize)) return;
  const std::string call = st.tables.LatestList[static_cast<std::size_t>(latest_slot)].cols(1, 9);
  int slot = FindPos(st.tables, call);
  if (slot < 0) slot = AddPos(st.tables, call, st.PendingSlot, st.Hooked);
  st.Hooked = slot;
  ChooseAndDrawMap(st);
  Hook(st, slot);
}

}  // namespace kivu
