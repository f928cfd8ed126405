// A recorded GPS track drawn over the map: the track history files the
// station program writes, one station record per line.
#include <cmath>
#include <string>
#include <vector>

#include "etcher/error_handler.h"
#include "etcher/map_names.h"
#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "shared/text/basic.h"
#include "shared/text/file_names.h"

namespace etcher {
namespace {

// What the slow replay waits after each track point.
constexpr double kSlowReplayPause = 0.02;

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }

// The track files of a directory the operator names, listed on a clear screen.
void ListTrackFiles(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  s.print_line("HISTORY FILES ");
  s.newline();
  s.print_line("Enter the path to your xxxxx.HST files.  ie: \\KIVU\\HSTS");
  s.newline();
  std::string path = TypedLine(ed);
  if (ed.input_ended) return;
  if (path.empty()) path = "\\KIVU\\HSTS";
  s.newline();
  s.newline();
  for (const std::string& line : ed.platform.files->listing_lines(StationName(path + "\\*.*"))) s.print_line(line);
}

}  // namespace

TrackPoint TrackPointOf(std::string_view line) {
  using textutil::Mid;
  using textutil::Val;
  // The station record has its latitude in columns 19-26 ("3942.50N"); the
  // older layout had it seven columns further on.
  const int o = Mid(line, 23, 1) == "." ? -7 : 0;
  double lat = Val(Mid(line, 26 + o, 2)) + Val(Mid(line, 28 + o, 5)) / 60;
  if (Mid(line, 33 + o, 1) == "S") lat = -lat;
  double lon = Val(Mid(line, 35 + o, 3)) + Val(Mid(line, 38 + o, 5)) / 60;
  if (Mid(line, 43 + o, 1) == "E") lon = -lon;
  return {static_cast<float>(lat), static_cast<float>(lon)};
}

void LoadGpsTrack(Editor& ed) {
  std::string answer;
  for (;;) {
    answer = PromptLine(ed, "Which history file to load (ENTER for list, Q to quit)");
    if (ed.input_ended || answer == "Q") return;
    if (!answer.empty()) break;
    ListTrackFiles(ed);
  }
  const std::string name = textutil::Ucase(textutil::CompleteFileName(answer, "", "hst"));
  std::vector<std::string> lines;
  if (const int error = ed.platform.files->read_lines(StationName(name), &lines)) {
    ReportError(ed, error, name);
    return;
  }
  ed.ErrorNumber = 0;
  ShowMessage(ed, kLineRow, "Loading track history from " + name, 10);
  TaskState& t = ed.tasks;
  t.GpsTrack.clear();
  int left_out = 0;
  for (const std::string& line : lines) {
    if (IsBlank(line)) continue;
    if (static_cast<int>(t.GpsTrack.size()) >= kMaxTrackEntries) {
      ++left_out;
      continue;
    }
    t.GpsTrack.push_back(TrackPointOf(line));
  }
  t.GpsTrackShown = true;
  ShowMessage(ed, kLineRow, "File loading complete.  GPS data is plotted.", 0);
  if (left_out > 0) {
    Beep(ed, 1);
    ShowMessage(ed, kErrorRow,
                "TRACK TABLE FULL: the first " + std::to_string(kMaxTrackEntries) + " points plotted, " +
                    std::to_string(left_out) + " left out",
                12);
  }
  DrawGpsTrack(ed);
}

void DrawGpsTrack(Editor& ed) {
  const View& v = ed.view;
  const Projection pr = ProjectionOf(ed.model, v);
  if (!pr.usable) return;
  const double radius = v.DisplayRange < 2 ? 6 / v.DisplayRange : 3;
  platform::Screen& s = *ed.platform.screen;
  for (const TrackPoint& p : ed.tasks.GpsTrack) {
    const auto [x, y] = PixelOf(v, pr, p.Lat, p.Lon);
    if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) continue;
    s.circle(x, y, radius, 13);
    if (ed.tasks.SlowReplay) ed.platform.sleep(kSlowReplayPause);
  }
}

}  // namespace etcher
