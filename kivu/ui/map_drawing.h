#pragma once
// Map drawing: the current slot's feature lines with the feature filters,
// then the centre marks, borders and labels, the legends and the lock frame.
#include "kivu/model/station.h"

namespace kivu {

// The colour a feature of colour c is drawn in, or -1 when the filters hide
// it; *dashed tells whether it is drawn with the dash pattern 00FF.
int FeatureColour(const FeatureFilters& filters, bool border_mode, int c, bool* dashed);

// Clears the screen (unless PlotOnly; on page 1 when there is one) and draws
// the map lines, the legends, the lock frame and DrawBordersAndLabels.  A key
// pressed meanwhile stops the lines at once and stays in BreakKey.
void DrawMap(Station& st);
// Centre marks, in BorderMode the borders of all maps; otherwise the labels
// and the menu reminder on the prompt row.
void DrawBordersAndLabels(Station& st);
// F3/F4: the map contents again at the new ZoomRange.
void RedrawMapDecorations(Station& st);
// OVERLAY "Maps": the borders of all maps of the list.
void ShowAllBorders(Station& st);

}  // namespace kivu
