/*
 * Runs two one-key menus that change view switches or the map header and then refresh what depends
 * on them. Numeric entries pass through AskNumber, whose nullopt leaves the setting alone. Changes
 * to the header also raise ModCount, while those to the view do not. An unlisted key does nothing.
 */
#include "etcher/setup_change.h"

#include <cmath>
#include <optional>
#include <string>

#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/text/basic.h"

namespace etcher {
namespace {

// A number typed on the line prompt; nullopt (told on screen) for anything else.
std::optional<float> AskNumber(Editor& ed, const std::string& prompt) {
  const std::string answer = PromptLine(ed, prompt);
  if (answer.empty()) return std::nullopt;
  // NAN lets text that is no number fail the same finite test as an overflowing value, so both
  // reach one error message.
  const double value = mapfile::IsNumberText(answer) ? textutil::Val(answer) : NAN;
  if (std::isfinite(value) && std::fabs(value) < 1e7) return static_cast<float>(value);
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "'" + answer + "' is not a number: nothing changed", 12);
  return std::nullopt;
}

void Toggle(Editor& ed, bool* flag) {
  *flag = !*flag;
  DrawMap(ed);
}

}  // namespace

void SetupMenu(Editor& ed) {
  View& v = ed.view;
  const std::string key = PromptKey(ed, kSetupMenu);
  if (key == "A") {
    v.AutoCentre = !v.AutoCentre;
  } else if (key == "B") {
    // Zero must pass because it removes the box; a negative number is dropped without a message.
    if (const auto ppd = AskNumber(ed, "Enter the desired PPD (enter 0 to eliminate purple box)"); ppd && *ppd >= 0) {
      v.BoxPpd = *ppd;
      DrawMap(ed);
    }
  } else if (key == "E") {
    Toggle(ed, &v.ShowEndpoints);
  } else if (key == "P") {
    Toggle(ed, &v.ShowPoints);
  } else if (key == "R") {
    // This switch shows up in the status line, so that row is redrawn and the map is left as it
    // is.
    v.Redraw = !v.Redraw;
    StatusLine(ed);
  } else if (key == "W") {
    Toggle(ed, &v.WhiteRails);
  }
}

void ChangeMenu(Editor& ed) {
  View& v = ed.view;
  auto& h = ed.model.map.Header;
  const std::string key = PromptKey(ed, kChangeMenu);
  if (key == "B") {
    v.Beeps = !v.Beeps;
  } else if (key == "C") {
    // The header is changed before CentreOn, whose redraw then already works with the new centre.
    h.CenterLat = v.CursorLat;
    h.CenterLon = v.CursorLon;
    ++ed.model.ModCount;
    CentreOn(ed, v.CursorLat, v.CursorLon);
  } else if (key == "O") {
    ConvertGrid(ed);
  } else if (key == "R") {
    if (const auto range = AskNumber(ed, "Enter map range"); range && *range != 0) {
      h.MapRange = *range;
      ++ed.model.ModCount;
      DrawMap(ed);
    }
  }
}

}  // namespace etcher
