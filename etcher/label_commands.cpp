/*
 * Runs the labels menu, where one key picks an action on the label list or on what is displayed.
 * As the menu opens a label near the cursor is selected, and the selection is kept in the view as
 * a 1-based number, 0 meaning none. Moving a label takes two calls: the menu sets
 * LabelMovePending, and FinishLabelMove later stores the cursor's position in the label still
 * selected. Edits to the label list made here raise ModCount and redraw the map.
 */
#include "etcher/label_commands.h"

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

// The first label within display range / 1000 degrees of the cursor: the
// cursor jumps to it and a circle marks it.
void SelectLabel(Editor& ed) {
  View& v = ed.view;
  v.SelectedLabel = 0;
  // At a display range of 100 the tolerance is 0.1 degree in latitude and in longitude. The first
  // match in list order wins, even when a later label lies closer.
  const float within = v.DisplayRange / 1000;
  const auto& labels = ed.model.map.Labels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (std::fabs(labels[i].Lat - v.CursorLat) > within || std::fabs(labels[i].Lon - v.CursorLon) > within) continue;
    v.SelectedLabel = static_cast<int>(i) + 1;
    v.CursorLat = labels[i].Lat;
    v.CursorLon = labels[i].Lon;
    CursorDisplay(ed);
    const Projection pr = ProjectionOf(ed.model, v);
    if (pr.usable && v.CursorShown) ed.platform.screen->circle(v.CursorX, v.CursorY, 10, 13);
    return;
  }
}

// A range typed for a label: ENTER alone gives the current display range;
// anything not a number is told and asked again.
float AskRange(Editor& ed, const std::string& prompt) {
  for (;;) {
    const std::string answer = PromptLine(ed, prompt);
    if (answer.empty()) return ed.view.DisplayRange;
    // Text that is not a number becomes NAN, so one test below turns away bad text, negative
    // values and values of 1e7 or more.
    const double value = mapfile::IsNumberText(answer) ? textutil::Val(answer) : NAN;
    if (std::isfinite(value) && value >= 0 && value < 1e7) return static_cast<float>(value);
    Beep(ed, 1);
    ShowMessage(ed, kErrorRow, "'" + answer + "' is not a range in miles", 12);
  }
}

// The number is checked against the list each time, so a stale selection gives null. The pointer
// goes into the label vector and is no longer good once a label is added or erased.
mapfile::MapLabel* Selected(Editor& ed) {
  const int n = ed.view.SelectedLabel;
  return n >= 1 && n <= ed.model.LabelCount() ? &ed.model.map.Labels[n - 1] : nullptr;
}

void AddLabel(Editor& ed) {
  if (ed.model.LabelCount() >= kMaxLabels) {
    Beep(ed, 1);
    return ShowMessage(ed, kLineRow, "No room: " + std::to_string(kMaxLabels) + " labels at most", 12);
  }
  std::string name = PromptLine(ed, "Enter Label Name");
  // The name ends at the first comma: BAY,NORTH becomes BAY. Without a comma find gives npos and
  // the whole text stays.
  name = name.substr(0, name.find(','));
  if (name.empty()) return;
  const float range = AskRange(ed, "Begin displaying label at what range?");
  ed.model.map.Labels.push_back({name, ed.view.CursorLat, ed.view.CursorLon, range});
  ++ed.model.ModCount;
  DrawMap(ed);
}

}  // namespace

void LabelsMenu(Editor& ed) {
  View& v = ed.view;
  SelectLabel(ed);
  const std::string key = PromptKey(ed, kLabelsMenu);
  mapfile::MapLabel* label = Selected(ed);
  if (key == "A") {
    AddLabel(ed);
  } else if (key == "I") {
    ImportFeatures(ed, ImportKind::kLabelImport);
  } else if (key == "K") {
    if (!label) return Beep(ed, 1);
    ed.model.map.Labels.erase(ed.model.map.Labels.begin() + (v.SelectedLabel - 1));
    // The number would now name the label that moved up into the gap.
    v.SelectedLabel = 0;
    ++ed.model.ModCount;
    DrawMap(ed);
  } else if (key == "M") {
    if (!label) return;
    // Nothing moves yet; the label keeps its old position until FinishLabelMove.
    v.LabelMovePending = true;
    ShowMessage(ed, kKeyRow, "Move cursor and then press ENTER...", 13);
  } else if (key == "N") {
    if (!label) return;
    label->Range = AskRange(ed, "Enter new range scale for Label to begin showing");
    ++ed.model.ModCount;
    DrawMap(ed);
  } else if (key == "O") {
    v.ShowLabels = !v.ShowLabels;
    DrawMap(ed);
  } else if (key == "S") {
    v.ShowAllLabels = !v.ShowAllLabels;
    DrawMap(ed);
  }
}

void FinishLabelMove(Editor& ed) {
  // Cleared before the selection is checked, so a move whose label is gone ends too.
  ed.view.LabelMovePending = false;
  mapfile::MapLabel* label = Selected(ed);
  if (!label) return;
  label->Lat = ed.view.CursorLat;
  label->Lon = ed.view.CursorLon;
  ++ed.model.ModCount;
  DrawMap(ed);
}

}  // namespace etcher
