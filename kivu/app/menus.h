#pragma once
// The one-line command menus: a prompt listing the choices, one key stroke,
// the action of that key.  Enter or no key within the prompt limit does
// nothing.
#include <string>

namespace kivu {

struct Station;

inline constexpr const char* kControlsPrompt =
    "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks";
inline constexpr const char* kBandsPrompt = "BANDS:  2PORT,  HF,  VHF";
inline constexpr const char* kFilePrompt = "FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero";
inline constexpr const char* kPrintPrompt =
    "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None";
inline constexpr const char* kInputsPrompt = "INPUTS:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos";
inline constexpr const char* kInputMyPrompt = "INPUT MY:  Heading,  Posit,  Status";
inline constexpr const char* kMapsPrompt =
    "MAPS: Change Featurs> Lock Maplsts Ovrlays> Plots> Save Which Up/Dn/Go";
inline constexpr const char* kFeaturesPrompt =
    "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water, Tint";
inline constexpr const char* kOverlayPrompt =
    "OVERLAY:  Calls Digis Gates Maps NWS Other Pre-map RShcks Stores Wrecks Zips";
inline constexpr const char* kPlotsPrompt =
    "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, PwrHtGn, RngRngs, Traffic";
inline constexpr const char* kSaveViewPrompt = "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9";
inline constexpr const char* kOperationsPrompt =
    "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar";
inline constexpr const char* kCmdsPrompt = "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink";
inline constexpr const char* kLListPrompt =
    "L-LIST HOOKED COMMANDS:   All packets,  Create posit,  Delete,  HOMEmap";

// C: *choice becomes the key answered (the caller replots after "R" or "F").
void ControlsMenu(Station& st, std::string* choice);
void FileMenu(Station& st);
// I: not offered while input is locked.
void InputsMenu(Station& st);
void MapsMenu(Station& st);
void OperationsMenu(Station& st);
// Enter on the positions page: commands on the selected entry (CurPos).
void CmdsMenu(Station& st);
// Enter on an L-list page: commands on the selected station (CurLatest).
void LListHookedMenu(Station& st);

// OPERATIONS "Find": a call sign (the start of one) or "[" + a grid square.
void FindStation(Station& st);
// The view centred on P-list entry slot, Range limited by its symbol, and
// the entry hooked (CMDS "HOME").
void HomeOnEntry(Station& st, int slot);

}  // namespace kivu
