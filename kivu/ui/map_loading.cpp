/*
 * Keeps loaded maps in a few memory slots and shows the chosen one. ShowMap first looks for the
 * map with FindSlot and calls LoadMap only when no slot holds it; LoadMap reads and parses the
 * file, then fills the slot given by TakeNextSlot. CurrentSlot tells the drawing which slot to
 * use, with -1 for no map, and NextSlot carries the replacement order from one load to the next.
 */
#include "kivu/ui/map_loading.h"

#include <algorithm>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/plotting.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_legends.h"
#include "shared/text/basic.h"
#include "shared/text/file_names.h"

namespace kivu {
namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrPathNotFound = 76;
constexpr std::string_view kMapsPrefix = "MAPS\\";

std::int16_t ClampToInt16(double v) {
  // The test is negated because every comparison with NaN is false. Both limits are applied before
  // the cast, since converting an out-of-range double to an integer is undefined.
  if (!(v > -32768)) return -32768;  // also NaN
  return static_cast<std::int16_t>(std::min(v, 32767.0));
}

void ShowLoading(Station& st, const std::string& map_name, const std::string& format_line) {
  ShowBottom(st, "***  LOADING (" + map_name + ")  INTO RAM.  FORMAT is " + format_line, 14);
}

// The bottom line says what did not fit into the slot.
void ShowDropped(Station& st, const std::string& name, const SlotFit& fit) {
  if (fit.records_dropped == 0 && fit.labels_dropped == 0) return;
  ShowBottom(st, " " + name + " is too big: " + std::to_string(fit.records_dropped) + " points and " +
                     std::to_string(fit.labels_dropped) + " labels left out",
             12);
}

// The map file's bytes, or the reason there are none.
int ReadMapBytes(Station& st, const std::string& file_name, std::string* bytes) {
  const int error = st.platform.files->read_file(file_name, bytes);
  if (error == 0) return 0;
  st.maps.CurrentSlot = -1;  // nothing on screen but the stations
  if (error == kErrFileNotFound) {
    TncPause(st, 1);
  } else {
    ShowBottom(st, "Maps or MAPS directory not found!", 12);
    // ShowMap checks this flag after loading and ends the program; other read errors let it go on
    // without a map.
    st.maps.MapsDirMissing = error == kErrPathNotFound;
  }
  return error;
}

}  // namespace

std::string CompleteMapName(std::string_view map_name) {
  return textutil::CompleteFileName(textutil::Rtrim(map_name), "MAPS", "MAP");
}

// LoadMap stores names in this form and FindSlot searches for it, so "OHIO" and "OHIO.MAP" find
// the same slot.
std::string SlotNameOf(std::string_view map_name) {
  std::string name = CompleteMapName(map_name);
  if (name.starts_with(kMapsPrefix)) name.erase(0, kMapsPrefix.size());
  return name;
}

int FindSlot(const MapState& maps, std::string_view map_name) {
  const std::string wanted = SlotNameOf(map_name);
  int found = -1;
  for (int s = 0; s < kMapSlots; ++s) {
    if (!wanted.empty() && maps.slots[static_cast<std::size_t>(s)].SlotMapName == wanted) found = s;
  }
  return found;
}

int TakeNextSlot(MapState& maps) {
  // LoadMap sets NextSlot one past the slot it filled, so after the last slot the value is out of
  // range and the use counts decide.
  if (maps.NextSlot < 0 || maps.NextSlot >= kMapSlots) {
    int least = 0;
    for (int s = 1; s < kMapSlots; ++s) {
      if (maps.slots[static_cast<std::size_t>(s)].SlotUse < maps.slots[static_cast<std::size_t>(least)].SlotUse)
        least = s;
    }
    // Resetting the counts makes the next comparison weigh only use since this replacement. With
    // counts 5, 2, 2 slot 1 is taken; LoadMap then leaves NextSlot at 2, so the following load
    // takes slot 2 without comparing.
    for (MapSlot& slot : maps.slots) slot.SlotUse = 1;
    maps.NextSlot = least;
  }
  return maps.NextSlot;
}

SlotFit FillSlot(MapSlot& slot, const mapfile::MapFile& map, float y_scale) {
  slot.SlotOriginLat = map.Header.OriginLat;
  slot.SlotOriginLon = map.Header.OriginLon;
  slot.SlotDotsPerDegree = map.Header.DotsPerDegree;
  // The lower limit of 0 covers a map with no records at all, where the subtraction would give -1.
  const int records = std::max(0, static_cast<int>(map.Records.size()) - 1);  // the terminator stays out
  const int kept = std::min(records, kSlotRecords);
  for (int i = 0; i < kept; ++i) {
    const mapfile::MapRecord& r = map.Records[static_cast<std::size_t>(i)];
    slot.SlotX[static_cast<std::size_t>(i + 1)] = r.X;
    // A record with X 0 keeps its Y as read; the others are scaled, so 100 becomes 73 at a y_scale
    // of 0.73. The scaling is stored, which ties the slot to the YScale in force when it was
    // loaded.
    slot.SlotY[static_cast<std::size_t>(i + 1)] = r.X == 0 ? r.Y : ClampToInt16(std::round(r.Y * y_scale));
  }
  // Records of a larger map held before may remain beyond this count, so it marks the end of the
  // valid ones.
  slot.SlotRecordCount = kept;
  const int labels = static_cast<int>(map.Labels.size());
  const int kept_labels = std::min(labels, kSlotLabels);
  for (int i = 0; i < kept_labels; ++i) {
    const mapfile::MapLabel& label = map.Labels[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::size_t>(i + 1);
    slot.SlotLabelText[k] = textutil::Left(label.Name, 12);
    slot.SlotLabelLat[k] = label.Lat;
    slot.SlotLabelLon[k] = label.Lon;
    slot.SlotLabelRange[k] = label.Range;
  }
  slot.SlotLabelCount = kept_labels;
  return {records - kept, labels - kept_labels};
}

void LoadMap(Station& st, int index) {
  MapState& m = st.maps;
  const std::string& map_name = m.list[static_cast<std::size_t>(std::clamp(index, 0, kMapListSize))].MapName;
  const std::string file_name = CompleteMapName(map_name);
  std::string bytes;
  // A blank name is caught first, so no file read is tried for it.
  if (textutil::Trim(map_name).empty() || ReadMapBytes(st, file_name, &bytes) != 0) {
    m.CurrentSlot = -1;
    return;
  }
  mapfile::ReadOptions options;
  options.keep_zero_position_labels = true;
  const mapfile::ReadResult read = mapfile::ReadMap(bytes, options);
  ShowLoading(st, map_name, read.map.FormatLine);
  // The slot is taken only once the bytes have been read, so a failed read does not push out a map
  // already held.
  const int s = TakeNextSlot(m);
  MapSlot& slot = m.slots[static_cast<std::size_t>(s)];
  const SlotFit fit = FillSlot(slot, read.map, st.screen.YScale);
  slot.SlotMapName = SlotNameOf(map_name);
  m.CurrentSlot = s;
  m.NextSlot = s + 1;
  ShowDropped(st, map_name, fit);
}

void ShowMap(Station& st) {
  MapState& m = st.maps;
  const std::string& chosen = m.list[static_cast<std::size_t>(std::clamp(m.MapChosen, 0, kMapListSize))].MapName;
  const int held = FindSlot(m, chosen);
  const int before = m.CurrentSlot;
  if (held >= 0) {
    m.CurrentSlot = held;
  } else {
    LoadMap(st, m.MapChosen);
  }
  // This runs before LimitRange, so ZoomRange keeps the range as it was asked for.
  if (m.CurrentSlot != before && !m.Zooming) st.ZoomRange = st.view.range;
  if (m.MapsDirMissing) {
    ShowBottom(st, "Can't find MAPS!  Did you use PKUNZIP -d when you installed KIVU???", 12);
    st.Quitting = true;
    return;
  }
  const float dots = m.CurrentSlot >= 0 ? m.slots[static_cast<std::size_t>(m.CurrentSlot)].SlotDotsPerDegree : 0;
  // The range is limited before DrawMap so that the map and the stations after it are drawn at the
  // same final range.
  st.view.range = LimitRange(st.view.range, dots);
  DrawMap(st);
  if (st.keys.BreakKey.empty()) RedrawStations(st);
  ShowListCursorStation(st);
  CursorToCentre(st);
  ShowFirstRunMapNotes(st);
}

}  // namespace kivu
