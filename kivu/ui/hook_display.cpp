#include "kivu/ui/hook_display.h"

#include <algorithm>

#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/model/station.h"
#include "kivu/ui/list_pages.h"
#include "kivu/station/geometry.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kHookColour = 14;
constexpr int kCircleColour = 15;
constexpr float kCircleRadius_px = 11;   // clear of a 16-pixel symbol
constexpr int kNameBlanks = 24;
constexpr int kPosWidth = 75;
constexpr const char* kNoLatitude = "0000.00";
constexpr int kInfoColumn = 18;      // a LatestList record's information field
constexpr int kBeaconWidth = 74;
constexpr int kHeaderWidth = 36;
// The hours of counts that fit on the row after the header, the direct mark
// and " Heard: " (46 columns), also behind the leading blank of a line note.
constexpr int kHeardHours = 11;

bool Selected(const Station& st) {
  return st.CurPos >= 0 && st.CurPos <= std::min(st.tables.PosCount, kPListSize);
}

// A whole text row, blank-padded, outlined in the hook colour.
void ShowRow(Station& st, int row, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, 1);
  s.print(textutil::Left(text + textutil::Space(platform::Screen::kColumns), platform::Screen::kColumns));
  DrawRowBox(st, row, kHookColour);
}

void ShowLatestLines(Station& st, const std::string& name) {
  const int latest = FindLatest(st.tables, name);
  if (latest < 1) return;
  const int rows = st.screen.Lines;
  ShowRow(st, rows - 4, LatestBeaconLine(st.tables, latest));
  ShowRow(st, rows - 3, LatestHeardLine(st.tables, latest));
}

// An entry made for a station heard without a position carries zeros.
bool HasPosition(const Line80& rec, float* lat, float* lon) {
  return rec.cols(19, 25) != kNoLatitude && RecordLatLon(rec, lat, lon);
}

void CircleSymbol(Station& st, float lat, float lon) {
  if (st.screen.CurrentPage != Page::kMap) return;
  const ScreenPoint p = ProjectPoint(st, lat, lon);
  st.platform.screen->circle(p.x_px, p.y_px, kCircleRadius_px, kCircleColour);
}

// An entry just released no longer offers the hooked keys; any other
// prompt-row text stays.
void ClearHookedPrompt(Station& st) {
  const std::string prompt_row = st.platform.screen->text_row(st.screen.Lines);
  if (prompt_row.starts_with(kHookedPrompt)) ShowBottom(st, "", 0);
}

}  // namespace

std::string LatestBeaconLine(const StationTables& t, int latest_slot) {
  const std::string packet = t.LatestList[static_cast<std::size_t>(latest_slot)].text();
  return " Bcn:" + textutil::Left(textutil::Mid(packet, kInfoColumn), kBeaconWidth);
}

std::string LatestHeardLine(const StationTables& t, int latest_slot) {
  const auto i = static_cast<std::size_t>(latest_slot);
  const std::string digi = t.DigiList[i].text();
  const std::size_t header = digi.find('>');
  const std::string path = header == std::string::npos ? "" : digi.substr(header);
  return textutil::Left(path + textutil::Space(kHeaderWidth), kHeaderWidth) + " " + digi.substr(0, 1) +
         " Heard: " + CountsText(t.HeardHours[i], kHeardHours);
}

void ShowHookDisplay(Station& st) {
  if (!Selected(st) || st.screen.Dozing) return;
  const Line80& rec = st.tables.PosList[static_cast<std::size_t>(st.CurPos)];
  const bool hooked = st.Hooked == st.CurPos;
  const int rows = st.screen.Lines;
  ShowRow(st, rows - 2, (hooked ? " Hooked " : " Cursr@ ") + rec.cols(1, 9) + textutil::Space(kNameBlanks));
  ShowRow(st, rows - 1, " Pos:" + textutil::Left(rec.cols(11, Line80::kWidth) + textutil::Space(kPosWidth), kPosWidth));
  ShowLatestLines(st, rec.cols(1, 9));
  float lat = 0;
  float lon = 0;
  const bool placed = HasPosition(rec, &lat, &lon);
  if (placed) CircleSymbol(st, lat, lon);
  if (!hooked) {
    ClearHookedPrompt(st);
    return;
  }
  st.AnchorLat = placed ? lat : st.CursorLat;
  st.AnchorLon = placed ? lon : st.CursorLon;
  ShowBottom(st, kHookedPrompt, kHookColour);
}

void ShowListCursorStation(Station& st) { ShowHookDisplay(st); }

}  // namespace kivu
