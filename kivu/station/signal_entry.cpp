/*
 * Puts four questions to the operator in turn and hands the raw answer texts to SignalText, whose
 * result WriteSignalText places in the caller's record.
 */
#include "kivu/station/signal_entry.h"

#include "kivu/model/station.h"
#include "kivu/station/ui_port.h"

namespace kivu {

void SignalEntry(Station& st, SignalKind kind, Line80* record, bool area_object) {
  UiPort& ui = Ui(st);
  SignalAnswers answers;
  answers.first = ui.AskLine(st, kind == SignalKind::kPhg ? kPhgPowerPrompt : kDfsStrengthPrompt).text;
  answers.height_ft = ui.AskLine(st, kHeightPrompt).text;
  answers.gain_db = ui.AskLine(st, kGainPrompt).text;
  answers.direction_deg = ui.AskLine(st, kDirectionPrompt).text;
  WriteSignalText(record, SignalText(kind, answers), area_object);
}

void EnterPowerHeightGain(Station& st) {
  // Entry 0 is the station's own record; a copy is edited and stored back after the fourth answer.
  Line80 own = st.tables.PosList[0];
  SignalEntry(st, SignalKind::kPhg, &own, false);
  st.tables.PosList[0] = own;
}

}  // namespace kivu
