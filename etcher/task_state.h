#pragma once
// What the map tasks keep between uses for the whole run of the editor: the
// import file and mode, the map-list borders, the GPS track and the scrunch
// ratio.
#include <string>
#include <vector>

namespace etcher {

enum class ImportKind {
  kImport,       // features and labels are copied into the map
  kOverlay,      // features are only drawn
  kLabelImport,  // features are only drawn, labels are copied
};

// The track table holds entries 1 to 1000.
inline constexpr int kMaxTrackEntries = 1000;

struct TrackPoint {
  float Lat = 0;  // degrees, north positive
  float Lon = 0;  // degrees, west positive
};

struct TaskState {
  ImportKind ImportMode = ImportKind::kImport;
  std::string ImportFile;        // the last import or overlay, offered as the default
  std::string ImportDir;         // put in front of a typed name without "\" or ":"
  float BorderSizeFilter = 256;  // miles; map-list entries above it get borders
  bool BordersShown = false;
  std::vector<TrackPoint> GpsTrack;  // entry k at GpsTrack[k - 1]; GpsTrackLast = size
  bool GpsTrackShown = false;
  bool SlowReplay = false;
  float ScrunchRatio = 1.2f;
  std::string GisFile;  // the last GIS layer imported, offered as the default
};

}  // namespace etcher
