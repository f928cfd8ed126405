#pragma once
// What the station keeps about maps: the map list, the three map slots with
// their point records and labels, the feature filters and the plot modes.
#include <array>
#include <cstdint>
#include <string>

namespace kivu {

inline constexpr int kMapListSize = 170;   // entries 1..170 of a map list
inline constexpr int kMapSlots = 3;
inline constexpr int kSlotRecords = 3000;  // point records 1..3000 of one slot
inline constexpr int kSlotLabels = 199;    // labels 1..199 of one slot

// One map-list entry: the map file and the area it covers.
struct MapListEntry {
  std::string MapName;   // up to 12 characters
  float MapLat = 0;
  float MapLon = 0;      // positive west
  float ListRange = 0;   // miles
};

// One loaded map.  SlotX/SlotY index 1..SlotRecordCount; X = 0 starts a
// feature whose Y is its colour.  Y is kept multiplied by YScale.
struct MapSlot {
  std::string SlotMapName;
  float SlotOriginLat = 0;
  float SlotOriginLon = 0;
  float SlotDotsPerDegree = 600;
  int SlotRecordCount = 0;
  int SlotLabelCount = 0;
  std::array<std::int16_t, kSlotRecords + 1> SlotX{};
  std::array<std::int16_t, kSlotRecords + 1> SlotY{};
  std::array<std::string, kSlotLabels + 1> SlotLabelText{};
  std::array<float, kSlotLabels + 1> SlotLabelLat{};
  std::array<float, kSlotLabels + 1> SlotLabelLon{};
  std::array<float, kSlotLabels + 1> SlotLabelRange{};
  float SlotUse = 0;     // drawings since the last replacement
};

// The FEATURES menu filters; true shows.
struct FeatureFilters {
  bool ShowAll = true;
  bool ShowRoads = true;     // colours 4, 7 and 12
  bool ShowWater = true;     // colour 3
  bool ShowBorders = true;   // colour 6
  bool RailGrey = true;      // colour 8 drawn as 7
  bool ShowLabels = true;
  bool ShowHeadings = true;
  bool DimBright = false;    // colours 9-15 drawn 8 lower
};

// The Civil Air Patrol sector table (SYSTEM\CAPGRID.dat), 24-character records.
inline constexpr int kCapGridRecords = 37;

struct MapState {
  std::array<MapListEntry, kMapListSize + 1> list{};
  int MapCount = 0;
  int MapChosen = 1;
  int MapPrevious = 1;
  bool MapAuto = true;          // false: the map is locked
  bool DefaultPlacement = false;  // the list's line 1 says "DEFAULT"
  float DefaultLat = 0;
  float DefaultLon = 0;
  float DefaultRange = 0;

  std::array<MapSlot, kMapSlots> slots{};
  int CurrentSlot = -1;
  int NextSlot = 0;
  bool MapsDirMissing = false;  // a map load found no MAPS directory

  FeatureFilters filters;
  int PlotOnly = 0;             // 1: the next drawing adds plots only; 99: "Pre-map"
  bool Zooming = false;         // F3/F4 are redrawing at a new ZoomRange

  std::array<std::string, kCapGridRecords + 1> CapGrid{};  // records 1..37
  std::string LastOverlayName;  // the last "Other" overlay file
};

}  // namespace kivu
