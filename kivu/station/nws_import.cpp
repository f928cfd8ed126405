/*
 * Reads a weather data file whole, lets ApplyNwsFile work on the station tables in place and
 * redraws the slots it returns. A read error ends the import before any notice or table change.
 * While dozing the notices are left out, but the import itself still runs.
 */
#include "kivu/station/nws_import.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "kivu/decode/nws_data.h"
#include "kivu/model/station.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/ui_port.h"

namespace kivu {
namespace {

constexpr int kParsingColour = 9;
constexpr int kDoneColour = 0;

// A notice on the row above the status rows, framed; none while dozing.
void NwsNotice(Station& st, const std::string& text, int colour) {
  if (st.screen.Dozing) return;
  ShowAboveBottom(st, text, colour);
  DrawRowBox(st, st.screen.Lines - 1, colour);
}

}  // namespace

void ImportNwsFile(Station& st, const std::string& name) {
  std::string text;
  st.errors.FileName = name;
  if (const int error = st.platform.files->read_file(name, &text); error != 0) {
    OnError(st, error);
    return;
  }
  NwsNotice(st, dx::kNwsParsing, kParsingColour);
  StationTables& t = st.tables;
  // Both counts are held between 0 and their table's size, so a negative or too large count is
  // never passed on with the spans.
  const int pos_count = std::clamp(t.PosCount, 0, kPListSize);
  const int latest_count = std::clamp(t.LatestCount, 0, kLListSize);
  const std::vector<int> updated = dx::ApplyNwsFile(text, std::span<Line80>(t.PosList), pos_count,
                                                    std::span<Line80>(t.LatestList), latest_count);
  for (const int slot : updated) Ui(st).DrawUnit(st, slot);
  NwsNotice(st, dx::kNwsDone, kDoneColour);
}

}  // namespace kivu
