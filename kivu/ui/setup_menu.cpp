// The setup menu, its DF and formats sub-menus and the meteor-scatter dialogue.
#include <algorithm>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/ui/status_entry.h"
#include "kivu/ui/status_rows.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/setup_menus.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/station/station_ini.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"
#include "kivu/model/setting_ranges.h"

namespace kivu {
namespace {

constexpr int kModeBoxColour = 14;
constexpr int kFormNoteColour = 10;

void ClearModeBox(Station& st) { ShowCornerNote(st, "", 0); }

// FORMATS "Oldmsgs": messages, acknowledgements and query answers go in the
// old form (addressee first) or in today's (":" + addressee); the choice is
// kept in KIVU.INI at once.
std::string ToggleMessageForm(Station& st) {
  // The reference changes the setting itself, so the new form is in force even when the file
  // cannot be written; the note then says so.
  MessageForm& form = st.settings.MsgForm;
  form = form == MessageForm::kOld ? MessageForm::kNew : MessageForm::kOld;
  const std::string said = form == MessageForm::kOld ? " Messages go in the OLD form (addressee first)"
                                                      : " Messages go in today's form (\":\" + addressee)";
  if (!SaveMessageForm(st)) return said + ", but KIVU.INI NOT written";
  return said + ", kept in KIVU.INI";
}

// The own status for meteor-scatter work: call, time, and from column 26 the
// text with the heading and power characters.
void MeteorStatus(Station& st, const std::string& text, char heading, char power) {
  // The first nine columns of the own record, a blank and the time stamp go into columns 1-17.
  // Columns 18-25 are left as they were.
  Line80& own = st.tables.LatestList[0];
  own.setCols(1, 17, st.tables.PosList[0].cols(1, 9) + " " + st.stamps.LocalStampSp);
  own.setCols(26, 80, text + "^" + heading + power);
}

void AskDutyCycle(Station& st) {
  const LineAnswer duty =
      AskLine(st, "Enter XMT duty cycle in percent (" + textutil::NumberText(st.settings.MeteorDuty) + ")");
  // An empty answer keeps the old value; others are held to 0-100, so 250 becomes 100.
  if (!duty.text.empty()) st.settings.MeteorDuty = std::clamp(duty.number, 0.0f, 100.0f);
}

// No digipeaters in meteor-scatter work: the path is emptied at the TNC.
void ClearPaths(Station& st) {
  // The paths in the settings and the link's own copy are all emptied before ChooseTxPath runs, so
  // that it finds no old path to pick.
  st.settings.TxPath.clear();
  st.settings.AltPaths.fill("");
  st.settings.AltPathPct.fill(0);
  st.link.TxPath.clear();
  ChooseTxPath(st, false);
}

// The sector offered comes from the station's own position. An empty answer or one outside 1-4
// takes it, and a fraction is cut: 2.7 gives 2, while 4.5 is outside.
void AskSector(Station& st) {
  const int fallback = DefaultSector(st.tables.PosList[0].text());
  const std::string prompt = "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector (" + std::to_string(fallback) + ")";
  const float sector = AskLine(st, prompt).number;
  st.settings.MeteorSector = sector >= 1 && sector <= 4 ? static_cast<int>(sector) : fallback;
}

}  // namespace

// One character stands for each ten degrees: "0"-"9" for 0-99, then "A" from 100 up to "Z" for
// 350-359. The 7 skips the characters between "9" and "A". Headings wrap, so -10 counts as 350,
// and a value that is not finite counts as 0.
char HeadingChar(float heading_deg) {
  double heading = std::fmod(std::isfinite(heading_deg) ? heading_deg : 0.0f, 360.0);
  if (heading < 0) heading += 360;
  int code = static_cast<int>(heading / 10) + '0';
  if (code > '9') code += 7;
  return static_cast<char>(code);
}

// The result is one digit from 1 to 9 for every input: zero, negative and non-finite powers end at
// "1", and large finite ones at "9".
char PowerChar(float watts) {
  const double ratio = std::isfinite(watts) && watts > 0 ? watts / 100.0 : 0.0;
  const double digit = std::clamp(std::floor(std::sqrt(ratio)), 1.0, 9.0);
  return static_cast<char>('0' + static_cast<int>(digit));
}

// The degrees are compared as text, which works because they have fixed widths with leading zeros.
// Latitude 39 and longitude 084 give 1, 37 and 122 give 3. The hemisphere letters are not looked
// at, and blank columns sort below digits and give 2.
int DefaultSector(const std::string& own_record) {
  const std::string lat = textutil::Mid(own_record, 19, 2);
  const std::string lon = textutil::Mid(own_record, 28, 3);
  const bool east = lon <= std::string("095");
  const bool south = lat <= std::string("38");
  if (south) return east ? 2 : 3;
  return east ? 1 : 4;
}

// Both settings are on before the first question and Esc does not take them back: a prompt given
// up yields its empty answer and the dialogue runs on. An empty heading gives "0", an empty power
// "1".
void MeteorScatterDialogue(Station& st) {
  st.settings.MeteorScatter = true;
  st.settings.DirectOnly = true;
  const char heading = HeadingChar(AskLine(st, "Enter beam heading").number);
  const char power = PowerChar(AskLine(st, "Enter transmitter power").number);
  const std::string text = AskLine(st, "Enter any BText if any").text;
  MeteorStatus(st, text, heading, power);
  AskDutyCycle(st);
  ClearPaths(st);
  AskSector(st);
  ShowCornerNote(st,
                 "MScat Sectr" + std::to_string(st.settings.MeteorSector) +
                     textutil::NumberText(st.settings.MeteorDuty) + "% Secs " +
                     textutil::Right(st.platform.clock.time(), 2),
                 kModeBoxColour);
}

// Either unit key switches off whichever unit is on. Changing from one unit to the other therefore
// takes two passes: the first sets none, the second the new unit.
void DfSetupMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, "DF SETUP:   DFSP,  dfJr,  MAGvar");
  const bool df_on = s.DfOnTnc != TncDfUnit::kNone;
  if (key == "D") s.DfOnTnc = df_on ? TncDfUnit::kNone : TncDfUnit::kDfsp;
  if (key == "J") s.DfOnTnc = df_on ? TncDfUnit::kNone : TncDfUnit::kDfjr;
  if (key != "M") return;
  float magvar = s.MagVar;
  // The number is read into a copy, so a refused answer leaves MagVar alone. The fraction is cut
  // towards zero: -12.7 becomes -12.
  if (AskNumberIn(st, "Enter your magnetic variation in degrees (W is -)", kMagVarRange, &magvar))
    s.MagVar = static_cast<float>(textutil::Fix(magvar));
  AskLine(st, "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All KIVU is TRUE!", LineInput::kNoteOnly);
}

FormatsOutcome FormatsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, "FORMATS:   Grid-in-to, Mscatter,  NORMALkivu,  Oldmsgs,  Space");
  if (key == "O") return {false, ToggleMessageForm(st)};  // the TNC is not told the form: no set-up
  if (key == "G") {
    s.GridInTo = !s.GridInTo;
  } else if (key == "M") {
    MeteorScatterDialogue(st);
  } else if (key == "N") {
    // This undoes the two switches of the meteor-scatter dialogue, but the paths emptied there are
    // not put back here. The switches are cleared before the new status is asked for.
    s.SpaceMode = s.SpaceAuto = false;
    s.MeteorScatter = false;
    s.DirectOnly = false;
    EnterStatus(st);
  } else if (key == "S") {
    // Switching on forgets an earlier success; switching off ends the automatic mode as well.
    s.SpaceMode = Toggled(s.SpaceMode);
    if (s.SpaceMode) st.tx.SpaceSuccess = false;
    else s.SpaceAuto = false;
  }
  return {};
}

// The menu does not save anything itself: "SAVE" in result passes that on to the caller, and it is
// emptied first so that no old request remains.
void SetupMenu(Station& st, std::string* result) {
  result->clear();
  const std::string key = AskKey(st, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC");
  if (key == "D") DfSetupMenu(st);
  std::string note;
  if (key == "F") {
    const FormatsOutcome formats = FormatsMenu(st);
    if (formats.set_up_tnc) InitialiseTnc(st);
    // The meteor-scatter note in the corner stays up while the TNC is set up and is cleared only
    // now.
    ClearModeBox(st);
    note = formats.note;
  }
  if (key == "G") GpsMenu(st);
  if (key == "M") {
    ModesMenu(st);
    ClearModeBox(st);
  }
  if (key == "O") OtherMenu(st);
  if (key == "P") DevicePeriods(st);
  if (key == "S") *result = "SAVE";
  if (key == "T") InitialiseTnc(st);
  // The note is held back until here because prompts also use the bottom row and blank it; without
  // a note the row is cleared.
  ShowBottom(st, note, note.empty() ? 0 : kFormNoteColour);
  DrawStatusLines(st);
}

}  // namespace kivu
