#pragma once
// The editor's program-wide state: the one map it holds, the view onto it, and
// the devices it runs on.  Made once by main and passed to every command.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "etcher/task_state.h"
#include "etcher/pointing_state.h"
#include "shared/mapfile/map_file.h"
#include "shared/maplist/map_list_file.h"
#include "shared/platform/platform.h"

namespace etcher {

// What the editor holds at most.
inline constexpr int kMaxRecords = 18000;
inline constexpr int kMaxFeatureNames = 1900;
inline constexpr int kMaxLabels = 398;
// What the station program takes from one map file or one map list; the
// editor warns beyond them.
inline constexpr int kKivuMaxRecords = 3000;
inline constexpr int kKivuMaxLabels = 199;
inline constexpr int kKivuMaxActiveMaps = 170;
// Entries read from a map list.
inline constexpr int kMapListEntries = 340;

inline constexpr std::string_view kDefaultMapsDir = "\\KIVU\\MAPS\\";
inline constexpr std::string_view kDefaultMapList = "\\KIVU\\MAPLISTS\\MAPLIST.USA";

// Text rows of the editor's screen (graphics mode 9 with 43 rows).
inline constexpr int kTextRows = 43;
inline constexpr int kErrorRow = 40;
inline constexpr int kLineRow = 41;
inline constexpr int kKeyRow = 43;

// The map and what the file commands keep about it.
struct MapModel {
  mapfile::MapFile map;  // records, feature names, labels, header values and comments
  mapfile::Encoding SaveFormat = mapfile::Encoding::Normal;
  std::string MapFileName;  // DOS name of the file last loaded or saved
  std::string MapsDir = std::string(kDefaultMapsDir);
  int ModCount = 0;     // changes since the last load or save
  float LoadTime = 0;   // seconds the last load took

  int PointCount() const { return static_cast<int>(map.Records.size()); }
  int FeatureCount() const { return static_cast<int>(map.FeatureNames.size()); }
  int LabelCount() const { return static_cast<int>(map.Labels.size()); }
  // A map is loaded once its first record has a colour.
  bool loaded() const { return !map.Records.empty() && map.Records.front().Y != 0; }
};

struct View {
  float CentreLat = 0, CentreLon = 0;  // view centre, degrees (longitude west positive)
  float CursorLat = 0, CursorLon = 0;
  float DisplayRange = 64;  // miles, a power of two
  int CurrentPoint = 2;     // "MapPt#": a 1-based record index
  int CurrentFeature = 1;   // "Fture#": the feature that holds CurrentPoint
  int NewColour = 0;        // colour of a feature begun and not yet drawn (0: none)
  bool AutoCentre = false;
  bool ShowPoints = false;
  bool ShowEndpoints = true;
  bool WhiteRails = false;
  bool ShowAllLabels = false;
  int SelectedLabel = 0;  // 1-based, 0 for none
  bool LabelMovePending = false;
  float BoxPpd = 0;  // dots per degree of the purple box, 0 for none
  // What is on the screen now, so that it can be taken off again.
  bool CursorShown = false;
  int CursorX = 0, CursorY = 0;
  bool MarkShown = false;
  int MarkX = 0, MarkY = 0;
  bool Redraw = true;
  bool ShowLabels = true;
  bool Beeps = true;
  bool EditLock = false;
  bool MousePresent = false;
};

struct Editor {
  explicit Editor(platform::Platform& devices) : platform(devices) {}
  platform::Platform& platform;
  MapModel model;
  View view;
  int ErrorNumber = 0;  // the last error the handler took; tested after each open
  int ErrorCount = 0;
  bool Quitting = false;
  // The key script is used up or the window was closed: every prompt answers
  // empty and the command loop ends.
  bool input_ended = false;
  platform::Block CursorImage;
  std::string MapListName = std::string(kDefaultMapList);
  std::optional<maplist::MapListFile> MapList;  // read by the first view only
  TaskState tasks;
  MouseTrack mouse;
  Digitizer digitizer;
  std::array<std::string, 2> ComDevices;  // the devices behind COM1 and COM2 (--com1, --com2)
};

// The display range a map range starts at: 2 to the power INT(log2(range)),
// kept between 1 and 8192 miles.
float StartDisplayRange(float map_range);

}  // namespace etcher
