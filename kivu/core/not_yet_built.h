#pragma once
// Calls into parts of the station that are not built yet.  Each is a named
// no-op at its call site; the work that builds the part replaces the
// declaration here with its own module and deletes the no-op.
#include <string>

namespace kivu {

struct Station;

// Serial link, TNC set-up and packet decoding.
void FirstRunSetup(Station& st);
void OpenPorts(Station& st);                  // also initialises the TNC
void HspPoll(Station& st);
void SetupMenu(Station& st, std::string* result);
void DecodeLine(Station& st, const std::string& line);  // one received line to the packet decoder
void SatsPageLine(Station& st, const std::string& line);  // a GPS line from port 1 to the SATS page

// Maps: projection, cursor, loading and drawing.
void LoadMapList(Station& st);
void ChooseAndDrawMap(Station& st);
void RedrawMapDecorations(Station& st);       // centre marks, borders and labels
void DrawRadarCircle(Station& st);
void EndPlotModes(Station& st);               // the PLOTS and OVERLAY plot modes end
void DrawCapGrids(Station& st);               // the Civil Air Patrol grids over the map

// Symbols and station plotting.
void PlotStation(Station& st, int slot);
void PlotLine(Station& st, const std::string& line, int slot);
void RedrawStations(Station& st);
void StepToVisibleStation(Station& st, int direction);
void StepToNextWeatherStation(Station& st);
void CentreOnStation(Station& st, int slot);
void DrawUnit(Station& st, int slot);          // one P-list entry's symbol, as the plot step draws it

// Screen frame, list pages, menus and filters.
void DrawStatusLines(Station& st);
void UpdateModeLine(Station& st);
void ToggleTextLayout(Station& st);
void ShowLatestPage(Station& st);
void ShowHeardPage(Station& st);
void ShowDigisPage(Station& st);
void ShowPositionsPage(Station& st);
void ShowTrafficPage(Station& st, int only_slot);
void ShowMailPage(Station& st);
void ShowViewPage(Station& st);
void RefreshListLine(Station& st, int slot, const std::string& label);
void PageKeys(Station& st, std::string* key);  // list pages; *key becomes the page to show again
void ListCursorKey(Station& st, const std::string& key);
void ShowHelp(Station& st);
void ShowTextFile(Station& st, const std::string& dos_name);
void CmdsMenu(Station& st);
void LListHookedMenu(Station& st);
void ControlsMenu(Station& st, std::string* choice);
void FileMenu(Station& st);
void InputsMenu(Station& st);
void JustMenu(Station& st);
void MapsMenu(Station& st);
void OperationsMenu(Station& st);

// Messages, bulletins, telemetry, GPS, weather and DF.
void ShowBulletinsPage(Station& st);
void EraseAllBulletins(Station& st);
void ShowMessagesPage(Station& st, bool all_to_from_me);
void DeleteOldestIncoming(Station& st);
void ShowTelemetryPage(Station& st);
void PendingAckStep(Station& st);
void SendGgaOut(Station& st, int slot);
void ReadGpsPort(Station& st);
void ShowSatsPage(Station& st);
void PollWeatherStation(Station& st);
void ShowWeatherLine(Station& st);
void ReadDfUnit(Station& st);
void DsrWatch(Station& st);
void WxMenu(Station& st, bool* redraw_map);
void NewFadePoint(Station& st);
void OrderDxMsgs(Station& st);

// Transmission.
void TxCycle(Station& st);
void NetconStep(Station& st);
void SpaceAutoStep(Station& st);
void EnterMessage(Station& st, bool reply);
void EraseOutgoing(Station& st);
void XmtMenu(Station& st);
void PathDialog(Station& st);
void ObjectDialogAtCursor(Station& st);
void ShowHookDisplay(Station& st);

}  // namespace kivu
