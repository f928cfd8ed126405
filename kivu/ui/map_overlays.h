#pragma once
// Plots the OVERLAY and PLOTS menus put over a drawn map: position overlay
// files (added to the P-list or shown once), the previous map drawn over the
// current one, and lines of the message traffic between stations.
#include <string>
#include <vector>

#include "kivu/model/station.h"

namespace kivu {

// The overlay file of an OVERLAY menu letter (D G N R S W Z), "" for others.
std::string OverlayFileOf(char choice);
// The overlay lines onto the map: "*" lines are notes on the prompt line,
// lines with "!" are positions drawn through a free P-list slot; with add
// they stay in the P-list when drawn on the screen in a slot below 95.
void ShowOverlayLines(Station& st, const std::vector<std::string>& lines, bool add);
// OVERLAY menu letter D G N R S W Z or O ("Other", asks for the file): asks
// add or one-time overlay and shows the file.
void LoadOverlay(Station& st, char choice);
// OVERLAY "Pre-map": the map chosen before drawn over the screen as it is.
void DrawPreviousMap(Station& st);
// PLOTS "Traffic": a line from sender to addressee of every MailRing line
// whose stations both have positions, else a circle at the sender.
void DrawTraffic(Station& st);

}  // namespace kivu
