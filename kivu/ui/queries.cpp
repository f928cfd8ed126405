// The query dialogue and the reception filters.
#include "kivu/ui/queries.h"

#include <string>

#include "kivu/decode/message_form.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/status_rows.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr float kHfRadius_mi = 4096;
constexpr float kVhfRadius_mi = 64;

inline constexpr const char* kQueryFor =
    "Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status";
inline constexpr const char* kFiltersPrompt =
    "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, dX";
inline constexpr const char* kJunkWarning =
    "The JUNK filter will slow packet processing.  May be a problem on slow PC's...";

// The count is the character code in column 1 of the row, raised by one. It grows before the first
// prompt, so a dialogue that is then given up counts as well.
void CountQuery(Station& st) {
  HourRow& row = st.tables.HeardHours[kHeardQuerySlot];
  row.setCol(1, static_cast<char>(row.col(1) + 1));
}

// A number answer is a radius when its value reaches 10 for each digit after
// the first, so "05" (or any call sign, value 0) is a call.
bool IsRadius(const LineAnswer& answer) {
  // An empty answer counts as a radius; the caller then puts in the fallback. "250" has three
  // characters and must reach 20, so it is a radius, while "W1AW" needs 30, has the value 0 and is
  // a call.
  if (answer.text.empty()) return true;
  return answer.number >= 10.0f * static_cast<float>(answer.text.size() - 1);
}

// The result is appended to "?KIVU". Enter, the prompt limit, "A" and unlisted keys all end as
// "?", the query for everything. "H" needs a second name, so it goes out as "H " and that name.
std::string QueryLetter(Station& st, const std::string& call) {
  const std::string key = AskKey(st, kQueryFor);
  if (key == "P" || key == "M" || key == "O" || key == "S" || key == "D") return key;
  if (key != "H") return "?";
  const LineAnswer target = AskLine(st, "Enter station or object to query " + call + " for");
  return "H " + target.text;
}

void DxBandChoice(Station& st) {
  const std::string band = AskLine(st, "Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs").text;
  st.settings.DxBandFilter = band == "H" ? 1 : band == "V" ? 2 : 0;
}

// Switching the filter on ends the cluster mode, and switching it off ends logging, so neither
// outlasts the state it is tied to here.
void OtherChoice(Station& st) {
  Settings& s = st.settings;
  s.OtherFilter = Toggled(s.OtherFilter);
  if (s.OtherFilter) s.DxClusterMode = false;
  else s.Logging = false;
}

// The time is stamped just on switching off; switching on leaves the earlier stamp.
void FadeChoice(Station& st) {
  st.periodic.GreyOut = !st.periodic.GreyOut;
  if (!st.periodic.GreyOut) st.periodic.GreyOutOffTime = st.platform.clock.timer();
}

}  // namespace

// CursorLon counts west as positive, hence the minus sign for east longitude. The two blanks fill
// out a short longitude; the latitude is cut to its width but not padded.
std::string AreaQueryText(const Station& st, float radius_mi) {
  return "?KIVU?" + textutil::Left(textutil::StrText(st.CursorLat), 6) + "," +
         textutil::Left(textutil::StrText(-st.CursorLon) + "  ", 7) + "," + textutil::StrText(radius_mi);
}

void QueryDialogue(Station& st) {
  CountQuery(st);
  const float fallback_mi = st.settings.HfBand ? kHfRadius_mi : kVhfRadius_mi;
  const LineAnswer answer =
      AskLine(st, "Enter Query radius in miles (" + textutil::StrText(fallback_mi) + ") or Callsign");
  if (IsRadius(answer)) {
    st.tx.QueuedQuery = AreaQueryText(st, answer.text.empty() ? fallback_mi : answer.number);
  } else {
    st.tx.QueuedQuery = MessagePacket(st.settings.MsgForm, answer.text, "?KIVU" + QueryLetter(st, answer.text));
  }
  st.tx.QuerySends = 1;
}

void FiltersMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, kFiltersPrompt);
  if (key == "D") s.DirectOnly = !s.DirectOnly;
  else if (key == "F") FadeChoice(st);
  else if (key == "H") s.GateFilter = Toggled(s.GateFilter);
  else if (key == "J") {
    s.JunkFilter = Toggled(s.JunkFilter);
    if (s.JunkFilter) ShowBottom(st, kJunkWarning, 12);
  } else if (key == "P") st.plot.FinePositionFilter = !st.plot.FinePositionFilter;
  else if (key == "O") OtherChoice(st);
  else if (key == "X") DxBandChoice(st);
  // Line prompts leave status row A blank, so the rows are drawn even when the key matched
  // nothing.
  DrawStatusLines(st);
}

}  // namespace kivu
