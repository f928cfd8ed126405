// No-ops until the parts they stand for are built (see not_yet_built.h).
#include "kivu/core/not_yet_built.h"

#include "kivu/core/station.h"

namespace kivu {

// This has external linkage, so the body must go in the same change that adds another definition
// elsewhere; two of them clash when linking.
void FirstRunSetup(Station& st) {}
void OpenPorts(Station& st) {}
void HspPoll(Station& st) {}
// Nothing is written to *result, so the caller still holds whatever it put there and must set a
// value before the call.
void SetupMenu(Station& st, std::string* result) {}
void DecodeLine(Station& st, const std::string& line) {}
// The parameters must match the declaration in not_yet_built.h. A changed list would define a new
// overload and leave calls to the declared one unresolved at link time.
void SatsPageLine(Station& st, const std::string& line) {}
void LoadMapList(Station& st) {}
void ChooseAndDrawMap(Station& st) {}
void RedrawMapDecorations(Station& st) {}
void DrawRadarCircle(Station& st) {}
void EndPlotModes(Station& st) {}
void DrawCapGrids(Station& st) {}
// No table is indexed with slot here, so a negative slot returns just as a valid one does.
void PlotStation(Station& st, int slot) {}
void PlotLine(Station& st, const std::string& line, int slot) {}
void RedrawStations(Station& st) {}
void StepToVisibleStation(Station& st, int direction) {}
void StepToNextWeatherStation(Station& st) {}
void CentreOnStation(Station& st, int slot) {}
void DrawUnit(Station& st, int slot) {}
void DrawStatusLines(Station& st) {}
void UpdateModeLine(Station& st) {}
void ToggleTextLayout(Station& st) {}
void ShowLatestPage(Station& st) {}
void ShowHeardPage(Station& st) {}
void ShowDigisPage(Station& st) {}
void ShowPositionsPage(Station& st) {}
void ShowTrafficPage(Station& st, int only_slot) {}
void ShowMailPage(Station& st) {}
void ShowViewPage(Station& st) {}
void RefreshListLine(Station& st, int slot, const std::string& label) {}
// *key comes back unchanged, so a caller that tests it afterwards sees the key it passed in.
void PageKeys(Station& st, std::string* key) {}
void ListCursorKey(Station& st, const std::string& key) {}
void ShowHelp(Station& st) {}
void ShowTextFile(Station& st, const std::string& dos_name) {}
void CmdsMenu(Station& st) {}
void LListHookedMenu(Station& st) {}
void ControlsMenu(Station& st, std::string* choice) {}
void FileMenu(Station& st) {}
void InputsMenu(Station& st) {}
void JustMenu(Station& st) {}
void MapsMenu(Station& st) {}
void OperationsMenu(Station& st) {}
void ShowBulletinsPage(Station& st) {}
void EraseAllBulletins(Station& st) {}
void ShowMessagesPage(Station& st, bool all_to_from_me) {}
void DeleteOldestIncoming(Station& st) {}
void ShowTelemetryPage(Station& st) {}
void PendingAckStep(Station& st) {}
void SendGgaOut(Station& st, int slot) {}
void ReadGpsPort(Station& st) {}
void ShowSatsPage(Station& st) {}
void PollWeatherStation(Station& st) {}
void ShowWeatherLine(Station& st) {}
void ReadDfUnit(Station& st) {}
void DsrWatch(Station& st) {}
// *redraw_map keeps the caller's value: a flag set to false before the call is still false after
// it.
void WxMenu(Station& st, bool* redraw_map) {}
void NewFadePoint(Station& st) {}
void OrderDxMsgs(Station& st) {}
void TxCycle(Station& st) {}
void NetconStep(Station& st) {}
void SpaceAutoStep(Station& st) {}
// Returns at once for either value of reply, without waiting for input.
void EnterMessage(Station& st, bool reply) {}
void EraseOutgoing(Station& st) {}
void XmtMenu(Station& st) {}
void PathDialog(Station& st) {}
void ObjectDialogAtCursor(Station& st) {}
void ShowHookDisplay(Station& st) {}

}  // namespace kivu
