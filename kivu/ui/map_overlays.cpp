/*
 * Draws extra items over a map: position files, the previous map and message traffic. LoadOverlay
 * settles the file and the add or one-time choice, and ShowOverlayLines passes each position line
 * to ShowOverlayPosition, which borrows a P-list slot to draw it. DrawTraffic works the other way,
 * looking up the stations of each MailRing line in the P-list. Both get screen points through
 * ScreenPointOf, so a record without a position is passed over.
 */
#include "kivu/ui/map_overlays.h"

#include <algorithm>
#include <utility>

#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_loading.h"
#include "kivu/ui/map_pixels.h"
#include "shared/text/basic.h"
#include "shared/text/file_names.h"

namespace kivu {
namespace {

constexpr int kOverlayWorkSlot = kPListSize;  // a line in this slot is shown once only
constexpr float kCallsHiddenAbove = 128;      // miles: call signs clutter an overlay beyond this
constexpr int kTrafficColour = 13;
constexpr double kTrafficCircle_px = 15;

// Where a P-list record's position lands on the screen; false for none.
bool ScreenPointOf(const Station& st, const Line80& rec, float* x_px, float* y_px) {
  float lat = 0;
  float lon = 0;
  if (!RecordLatLon(rec, &lat, &lon)) return false;
  *x_px = ProjectX(st, lon);
  *y_px = ProjectY(st, lat);
  return true;
}

bool OnScreen(const Station& st, float x_px, float y_px) {
  return x_px >= 0 && x_px < 640 && y_px >= 0 && y_px < static_cast<float>(st.platform.screen->height_px());
}

// One "name!position" line drawn through the next free slot.
void ShowOverlayPosition(Station& st, const std::string& line, bool add) {
  StationTables& t = st.tables;
  const int bang = textutil::Instr(line, "!");
  // With PosCount 40 the line goes to slot 41. Once PosCount reaches kPListSize - 1, further lines
  // overwrite the last slot.
  const int slot = std::clamp(t.PosCount + 1, 1, kOverlayWorkSlot);
  Line80& rec = t.PosList[static_cast<std::size_t>(slot)];
  rec.assign(textutil::Left(textutil::Left(line, bang - 1) + textutil::Space(10), 10) + "!******/" +
             textutil::Mid(line, bang + 1));
  DrwUnit(st, 0, slot, st.DisplayFilter, 0, kDrawNormal);
  float x = 0;
  float y = 0;
  const bool drawn = ScreenPointOf(st, rec, &x, &y) && OnScreen(st, x, y);
  // PosCount moves only when the line is to stay. Otherwise the next line reuses the slot, which
  // is what makes an overlay one-time.
  if (add && drawn && slot < kOverlayWorkSlot) t.PosCount = slot;
}

// The file name for "Other": the POS directory listed, then asked for.
std::string AskOtherOverlay(Station& st) {
  platform::Screen& s = *st.platform.screen;
  int row = 3;
  for (const std::string& text : st.platform.files->listing_lines("POS\\*.*")) {
    // Stops short of the bottom rows, so a long directory does not run into the prompt; with 25
    // lines the listing ends at row 22.
    if (row >= st.screen.Lines - 2) break;
    s.locate(row++, 1);
    s.print(textutil::Left(text, 80));
  }
  // A reference, so a new answer is remembered as the next offer and an empty answer reuses the
  // last name.
  std::string& last = st.maps.LastOverlayName;
  const LineAnswer answer = AskLine(st, "Enter Other filename (" + last + ")");
  if (!answer.text.empty()) last = answer.text;
  return last;
}

// The screen points of a MailRing line's sender and addressee, found among
// the P-list entries (a later match replaces an earlier one).
struct TrafficEnds {
  // The coordinates mean something only when the flag for that end is set.
  bool from = false;
  bool to = false;
  float from_x = 0, from_y = 0, to_x = 0, to_y = 0;
};

// True when the characters just before the record's first blank are the
// addressee's (its last characters, as a MailRing key keeps them).
bool EndsWithAddressee(const std::string& text, const std::string& addressee) {
  const int n = static_cast<int>(addressee.size());
  const int blank = textutil::Instr(text, " ");
  // The blank must lie beyond column n so that the piece starts at column 1 or later. In "DEPOT "
  // the blank is at 6, so "POT" is compared with columns 3 to 5 and matches.
  return n > 0 && blank > n && textutil::Mid(text, blank - n, n) == addressee;
}

TrafficEnds FindTrafficEnds(const Station& st, const std::string& line) {
  TrafficEnds ends;
  const int arrow = textutil::Instr(line, ">");
  if (arrow == 0) return ends;  // an empty slot or a time tick
  // For "DEPOT>STORE" the arrow is at 6 and k is 5: the sender is columns 1 to 5 and the addressee
  // the 5 columns from 7. Sender, arrow and addressee together fill 11 columns.
  const int k = std::max(arrow - 1, 3);
  const std::string sender = textutil::Left(line, k);
  const std::string addressee = textutil::Mid(line, k + 2, 10 - k);
  const int last = std::clamp(st.tables.PosCount, 0, kPListSize);
  for (int p = 1; p <= last; ++p) {
    const Line80& rec = st.tables.PosList[static_cast<std::size_t>(p)];
    float x = 0, y = 0;
    if (!ScreenPointOf(st, rec, &x, &y)) continue;
    const std::string text = rec.text();
    // Only the first k characters are compared, so a longer name that begins with the sender also
    // matches.
    if (textutil::Left(text, k) == sender) ends.from = true, ends.from_x = x, ends.from_y = y;
    if (EndsWithAddressee(text, addressee)) ends.to = true, ends.to_x = x, ends.to_y = y;
  }
  return ends;
}

}  // namespace

std::string OverlayFileOf(char choice) {
  static constexpr std::pair<char, const char*> kFiles[] = {{'D', "DIGIS"},  {'G', "GATES"},  {'N', "NWSPOSNS"},
                                                            {'R', "RSHACKS"}, {'S', "STORES"}, {'W', "WRECKS"},
                                                            {'Z', "ZIPS"}};
  for (const auto& [letter, name] : kFiles) {
    if (letter == choice) return name;
  }
  return "";
}

void ShowOverlayLines(Station& st, const std::vector<std::string>& lines, bool add) {
  const bool hide_calls = st.view.range > kCallsHiddenAbove;
  if (hide_calls) st.ShowCalls = false;
  for (const std::string& line : lines) {
    // Tested before "!", so a note containing an exclamation mark is not taken for a position.
    // Lines with neither are skipped.
    if (line.starts_with("*")) {
      ShowBottom(st, textutil::Left(line, 80), 14);
    } else if (textutil::Instr(line, "!") > 0) {
      ShowOverlayPosition(st, line, add);
    }
  }
  st.ShowCalls = true;
}

void LoadOverlay(Station& st, char choice) {
  const std::string name = choice == 'O' ? AskOtherOverlay(st) : OverlayFileOf(choice);
  if (textutil::Trim(name).empty()) return;
  const std::string file = textutil::CompleteFileName(textutil::Trim(name), "POS", "POS");
  // Any key other than "A" means a one-time overlay.
  const bool add = AskKey(st, "[A] Add to p-list or Onetime-Overlay [O]") == "A";
  std::vector<std::string> lines;
  if (st.platform.files->read_lines(file, &lines) != 0) {
    ShowBottom(st, " Can't find overlay file " + file, 12);
    return;
  }
  ShowOverlayLines(st, lines, add);
}

void DrawPreviousMap(Station& st) {
  MapState& m = st.maps;
  // Swapping rather than copying lets a second call return to the first map.
  std::swap(m.MapChosen, m.MapPrevious);
  m.PlotOnly = 99;
  // ShowMap is called directly because ChooseMap, with MapAuto on, would choose again and undo the
  // swap.
  ShowMap(st);
}

void DrawTraffic(Station& st) {
  platform::Screen& s = *st.platform.screen;
  for (int i = 1; i <= kMailSlots; ++i) {
    const TrafficEnds ends = FindTrafficEnds(st, st.tables.MailRing[static_cast<std::size_t>(i)].text());
    // When only the addressee has a position, nothing is drawn.
    if (ends.from && ends.to)
      s.line(ToPixel(ends.from_x), ToPixel(ends.from_y), ToPixel(ends.to_x), ToPixel(ends.to_y), kTrafficColour);
    else if (ends.from)
      s.circle(ToPixel(ends.from_x), ToPixel(ends.from_y), kTrafficCircle_px, kTrafficColour);
  }
}

}  // namespace kivu
