// The map directory and the station program's map list.
#include <algorithm>

#include "etcher/error_handler.h"
#include "etcher/file_commands.h"
#include "etcher/map_names.h"
#include "etcher/screen_rows.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

// With the four lines of the heading a full page takes 40 rows.
constexpr int kEntriesPerPage = 36;

// A number cut (not rounded) to two decimals.
std::string TwoDecimals(float value) {
  // Cuts the text and does no arithmetic: -12.3456 gives -12.34. A number without a point stays
  // whole, and so does one with an exponent, because cutting would lose the E part and change its
  // size.
  const std::string text = textutil::StrText(value);
  const std::size_t point = text.find('.');
  if (point == std::string::npos || text.find('E') != std::string::npos) return text;
  return text.substr(0, std::min(text.size(), point + 3));
}

void MapListHeading(platform::Screen& s) {
  s.cls();
  s.print_line("MAPS in MAPLIST.map  (*MAPS are not used)");
  s.newline();
  s.print_line("MAP NAME      LATcen LONcen  RANGE COmments....");
  s.print_line("------------  ------ ------- ----- -----------");
}

void MapListRow(platform::Screen& s, const maplist::MapListLine& entry) {
  // The row is read once and each column is placed by its own locate, so a long name does not push
  // the others along; the next column overwrites its tail.
  const int row = s.cursor_row();
  s.print(entry.MapName);
  s.locate(row, 14);
  s.print(TwoDecimals(entry.Lat));
  s.locate(row, 21);
  s.print(TwoDecimals(entry.Lon));
  s.locate(row, 29);
  s.print(textutil::StrText(entry.Range));
  s.locate(row, 36);
  // From column 36, 43 characters end in column 78, which keeps the comment on its row.
  s.print(textutil::Left(textutil::Ltrim(entry.Comment), 43));
  s.newline();
}

bool ReadMapList(Editor& ed) {
  const std::string answer = PromptLine(ed, "Enter FileSpec for MAPLIST (" + ed.MapListName + ")");
  if (ed.input_ended) return false;
  // The typed name is kept even if reading it fails, and is then the default offered by the next
  // prompt.
  if (!answer.empty()) ed.MapListName = answer;
  std::vector<std::string> lines;
  if (const int error = ed.platform.files->read_lines(StationName(ed.MapListName), &lines)) {
    ReportError(ed, error, ed.MapListName);
    return false;
  }
  maplist::MapListFile list = maplist::ParseMapList(lines);
  if (list.entries.size() > static_cast<std::size_t>(kMapListEntries)) list.entries.resize(kMapListEntries);
  // Stored only after a successful read. A failure leaves MapList as it was, so a list not yet
  // loaded is asked for again at the next use.
  ed.MapList = std::move(list);
  return true;
}

void WarnTooManyActive(Editor& ed) {
  // MapList must hold a list here; both callers make sure of it. The count is of the entries left
  // after the cut to kMapListEntries.
  const auto active = std::count_if(ed.MapList->entries.begin(), ed.MapList->entries.end(),
                                    [](const maplist::MapListLine& e) { return e.active; });
  if (active <= kKivuMaxActiveMaps) return;
  platform::Screen& s = *ed.platform.screen;
  s.cls();
  s.locate(2, 5);
  s.print("WARNING: Too many ACTIVE MAPS (more than" + textutil::PrintText(kKivuMaxActiveMaps) +
          ") in MAPLIST.map file for KIVU");
  s.locate(4, 10);
  s.print("Use EDITOR to suppress mapnames with an (*) that you don't need.");
  PromptKey(ed, "HIT");
}

}  // namespace

void ListDirectory(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  s.print_line("MAP FILES DIRECTORY");
  s.newline();
  s.print_line("To display your MAP file directory, enter the path to your xxxxxxx.MAP files.");
  s.print_line("For example, the default '\\KIVU\\MAPS\\*.MAP' will show all maps in the KIVU");
  s.print_line("directory.  Similarly '*.map' will search your present directory.");
  s.newline();
  const std::string kDefault = "\\kivu\\MAPS\\*.map";
  const std::string answer = PromptLine(ed, "Enter Filespec for searching the DIRECTORY (" + kDefault + ")");
  if (ed.input_ended) return;
  s.locate(8, 1);
  // ENTER alone takes the default, which StationName turns into \MAPS\*.map inside the station
  // directory.
  for (const std::string& line : ed.platform.files->listing_lines(StationName(answer.empty() ? kDefault : answer)))
    s.print_line(line);
}

// Asks for the file only while no list is loaded, so later calls return at once without a prompt
// or a warning. False means there is still no list, and the caller must not touch MapList.
bool EnsureMapList(Editor& ed) {
  if (ed.MapList) return true;
  if (!ReadMapList(ed)) return false;
  WarnTooManyActive(ed);
  return true;
}

void ViewMapList(Editor& ed) {
  if (!ed.MapList && !ReadMapList(ed)) return;
  // Shown at each viewing, not just when the list is read.
  WarnTooManyActive(ed);
  if (ed.input_ended) return;
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  MapListHeading(s);
  int shown = 0;
  for (const maplist::MapListLine& entry : ed.MapList->entries) {
    // The pause comes before entry 37, 73 and so on. A list of exactly 36 entries therefore ends
    // without one, and the first page does not begin with one.
    if (shown > 0 && shown % kEntriesPerPage == 0) {
      PromptKey(ed, "HIT");
      if (ed.input_ended) return;
      MapListHeading(s);
    }
    MapListRow(s, entry);
    ++shown;
  }
  ShowMessage(ed, kKeyRow, "LIST COMPLETE. CONTINUE WITH NEXT ETCHER COMMAND...", 10);
}

}  // namespace etcher
