#pragma once
// The four signal questions: power (or relative signal strength), antenna
// height, gain and direction of the best horizon, written into a record as
// a "PHG" or "DFS" text at columns 38-45.
#include "kivu/decode/signal_report.h"
#include "kivu/model/station_tables.h"  // Line80

namespace kivu {

struct Station;

// Asks the questions (each answer that is no number gives its default) and
// writes the text; an area object keeps its record.
void SignalEntry(Station& st, SignalKind kind, Line80* record, bool area_object);
// INPUTS "PwrHtGain": the own power-height-gain text, sent with every own
// position report.
void EnterPowerHeightGain(Station& st);

}  // namespace kivu
