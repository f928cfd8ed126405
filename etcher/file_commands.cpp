// Loading, saving and quitting.
#include "etcher/file_commands.h"

#include "etcher/error_handler.h"
#include "etcher/map_names.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "shared/platform/error_numbers.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

using mapfile::Encoding;

// File errors the load prompt reports and then asks again.
bool IsFileError(int error) { return error >= 53 && error <= 76; }

// The cursor starts on the centre, so both come from the header together; the display range is
// derived from the map's own range.
void PlaceViewOnCentre(const mapfile::MapHeader& h, View& view) {
  view.DisplayRange = StartDisplayRange(h.MapRange);
  view.CentreLat = view.CursorLat = h.CenterLat;
  view.CentreLon = view.CursorLon = h.CenterLon;
  view.CurrentPoint = 2;
}

// Returns the reason for the first limit that is broken, tested in the order records, feature
// names, labels, or nullopt when all three fit. A count equal to its limit still passes.
std::optional<std::string> TooBig(const mapfile::MapFile& map) {
  const auto over = [](std::size_t count, int limit, const char* what) -> std::optional<std::string> {
    if (count <= static_cast<std::size_t>(limit)) return std::nullopt;
    return "MAP TOO BIG FOR ETCHER: " + std::to_string(count) + " " + what + " (" +
           std::to_string(limit) + " at most)";
  };
  if (auto why = over(map.Records.size(), kMaxRecords, "records")) return why;
  if (auto why = over(map.FeatureNames.size(), kMaxFeatureNames, "feature names")) return why;
  return over(map.Labels.size(), kMaxLabels, "labels");
}

// The file of name read whole: 0 or an error number.
int ReadMapFile(Editor& ed, const std::string& name, std::string* bytes) {
  return ed.platform.files->read_file(StationName(name), bytes);
}

// Compares the map with KIVU's own limits, which are separate from the editor's limits in TooBig.
// SaveMap calls it after the file is written, so it only warns and holds nothing back.
void ShowCaution(Editor& ed) {
  const MapModel& m = ed.model;
  const bool points = m.PointCount() > kKivuMaxRecords;
  const bool labels = m.LabelCount() > kKivuMaxLabels;
  if (!points && !labels) return;
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  s.locate(9, 29);
  s.print("CAUTION!");
  // The row moves down by two per message: with both limits exceeded the points stand on row 11
  // and the labels on row 13, while labels alone take row 11.
  int row = 11;
  const auto exceeded = [&](const char* what, int count, int limit) {
    s.locate(row, 1);
    s.print(std::string("            The number of ") + what + "," + textutil::PrintText(count) +
            "is greater than" + textutil::PrintText(limit));
    row += 2;
  };
  if (points) exceeded("points", m.PointCount(), kKivuMaxRecords);
  if (labels) exceeded("LABELS", m.LabelCount(), kKivuMaxLabels);
  s.locate(18, 12);
  s.print(" Therefore this map will not work with KIVU (yet) ");
  PromptKey(ed, "HIT");
}

// The range check: the numbers of the records out of the compact range on the
// screen and the fall-back message.  True when the map must go out normal.
bool RangeCheck(Editor& ed) {
  const std::vector<int> out = mapfile::OutOfRangeRecords(ed.model.map);
  if (out.empty()) return false;
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.locate(3, 1);
  for (int record : out) s.print(textutil::PrintText(static_cast<float>(record)));
  s.locate(20, 10);
  s.print(std::string(mapfile::kOutOfRangeMessage));
  return true;
}

// Every answer other than "N" or "L" means Compressed. That includes whatever comes back when
// input ends, so SaveMap tests input_ended straight after this call.
Encoding AskEncoding(Editor& ed) {
  const std::string key = PromptKey(ed, "Save in Normal, Compressed, or LineFormat [C]");
  if (key == "N") return Encoding::Normal;
  if (key == "L") return Encoding::LineFormat;
  return Encoding::Compressed;
}

}  // namespace

// Parses into a local result and checks its size before touching the model, so a refused map
// leaves the loaded one, its name and the view as they were. MapFileName and MapsDir are left to
// the caller.
std::optional<std::string> TakeMap(MapModel& model, View& view, const std::string& bytes) {
  mapfile::ReadResult read = mapfile::ReadMap(bytes);
  if (auto why = TooBig(read.map)) return why;
  model.map = std::move(read.map);
  model.SaveFormat = read.encoding;
  model.ModCount = 0;
  if (mapfile::IsGeneratedMap(model.map.FormatLine)) view.Redraw = false;
  // Has to follow the move above, since it reads the header of the map now in the model.
  PlaceViewOnCentre(model.map.Header, view);
  return std::nullopt;
}

// Repeats the question until a map is loaded or made, the operator quits, an error ends the
// command, or input ends. The words "Q", "?" and "NEW" are tested before the answer is completed
// to a file name.
void LoadMap(Editor& ed) {
  MapModel& m = ed.model;
  while (!ed.input_ended) {
    const std::string answer = PromptLine(ed, " MAP FILENAME, or NEW, ? for list, or Q to quit)" + m.MapsDir);
    if (answer.empty()) continue;
    if (answer == "Q") {
      // With a map in the editor, Q only leaves this question; the quit dialogue comes up just
      // when there is no map to go back to.
      if (m.loaded()) return;
      QuitEditor(ed);
      if (ed.Quitting) return;
      continue;  // nothing loaded yet: the question again
    }
    if (answer == "?") {
      ListDirectory(ed);
      continue;
    }
    if (answer == "NEW") {
      NewMap(ed);
      return;
    }
    const std::string name = CompleteLoadName(answer, m.MapsDir);
    // Started after the answer is in, so LoadTime covers reading and parsing but not the
    // operator's typing.
    const double start_s = ed.platform.clock.elapsed();
    std::string bytes;
    const int error = ReadMapFile(ed, name, &bytes);
    if (error) {
      // Asking again needs both a continuing error and a number from 53 to 76. kNoDisk, 71, has a
      // text and lies in that range, so the question returns; a number without a text abandons the
      // load.
      if (ReportError(ed, error, name) == AfterError::kBackToLoop || !IsFileError(error)) return;
      continue;
    }
    ed.ErrorNumber = 0;
    ShowMessage(ed, kKeyRow, " Loading " + name + "...", 10);
    if (auto why = TakeMap(m, ed.view, bytes)) {
      ShowMessage(ed, kKeyRow, *why, 12);
      Beep(ed, 1);
      continue;
    }
    // Remembered only after a successful load, and only when the name has a directory; otherwise
    // the earlier MapsDir goes on serving the prompt and the name completion.
    if (const std::string dir = DirectoryOf(name); !dir.empty()) m.MapsDir = dir;
    m.MapFileName = name;
    m.LoadTime = static_cast<float>(ed.platform.clock.elapsed() - start_s);
    return;
  }
}

// Returns true only when the file was written; QuitEditor relies on this to decide whether the
// editor may close. The loop comes round again only for a write-protected or missing disk, and
// then asks for encoding and name afresh.
bool SaveMap(Editor& ed) {
  MapModel& m = ed.model;
  while (!ed.input_ended) {
    Encoding encoding = AskEncoding(ed);
    if (ed.input_ended) return false;
    // Records outside the compact range overrule the operator's choice, LineFormat included.
    if (RangeCheck(ed)) encoding = Encoding::Normal;
    StatusLine(ed);
    const std::string answer = PromptLine(ed, "Enter file name to save (" + m.MapFileName + ")");
    // An empty answer keeps the current name exactly as it stands; only a typed name is completed.
    // The result is still empty when the map never had a name.
    const std::string name = answer.empty() ? m.MapFileName : CompleteSaveName(answer, m.MapsDir);
    if (name.empty()) {
      ShowMessage(ed, kKeyRow, "NO FILE NAME: MAP NOT SAVED", 12);
      return false;
    }
    ShowMessage(ed, kKeyRow, "Saving map to file named " + name + " ...", 10);
    const mapfile::WriteResult written = mapfile::WriteMap(m.map, encoding);
    const int error = ed.platform.files->write_file(StationName(name), written.bytes);
    if (error) {
      const AfterError after = ReportError(ed, error, name);
      if ((error == kWriteProtected || error == kNoDisk) && after == AfterError::kContinue) continue;
      ShowMessage(ed, kKeyRow, "MAP NOT SAVED to " + name + ": the file on disk is as it was", 12);
      Beep(ed, 1);
      return false;
    }
    ed.ErrorNumber = 0;
    // Taken from the writer's result, not from the encoding asked for, so the model records what
    // the file really holds.
    m.SaveFormat = written.encoding;
    m.MapFileName = name;
    // Cleared only after the write succeeded; a failed save keeps the count, and with it
    // QuitEditor's offer to save.
    m.ModCount = 0;
    ShowCaution(ed);
    return true;
  }
  return false;
}

// Ends nothing itself: it sets Quitting, which the caller must test, as LoadMap does. Every early
// return leaves the flag alone, so the editor carries on.
void QuitEditor(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  Beep(ed, 1);
  const std::string really = PromptKey(ed, "Really quit ETCHER (Y/N) [Y]");
  // End of input must not pass for a yes, since any answer but "N" goes on towards quitting.
  if (ed.input_ended) return;
  if (really == "N") {
    DrawMap(ed);
    return;
  }
  if (ed.model.ModCount != 0) {
    const std::string save = PromptKey(ed, "**** MAP HAS BEEN MODIFIED" +
                                               textutil::StrText(static_cast<float>(ed.model.ModCount)) +
                                               "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)");
    if (ed.input_ended) return;
    // A save that failed keeps the editor running: the changes are still here.
    if (save != "N" && !SaveMap(ed)) return;
  }
  ed.Quitting = true;
}

}  // namespace etcher
