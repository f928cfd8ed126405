// The position-edit dialog: symbol, course and speed or area, comment and
// time of a P-list record, asked on a copy and kept only when confirmed.
#include <algorithm>
#include <cctype>
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/direction_finding.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/symbols.h"
#include "kivu/app/object_dialog.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Right;

constexpr int kRecordColour = 12;
constexpr int kWarnColour = 14;
constexpr int kAlertTone = 1;
constexpr int kMaxAsks = 99;          // a question is asked again at most this often
constexpr int kAreaColumn = 46;       // comment after a course/speed or area field
constexpr int kDfCommentColumn = 54;  // comment after a direction finder's bearing block
constexpr int kPhgColumn = 38;
constexpr int kDefaultAreaColour = 5;
constexpr char kAreaSymbol = 'l';
constexpr char kDfSymbol = '\\';

void ShowRecord(Station& st, const Line80& rec) {
  ShowAboveBottom(st, " POS: " + rec.cols(1, 74), kRecordColour);
}

void Complain(Station& st, const std::string& text) {
  ShowAboveBottom(st, text, kWarnColour);
  st.platform.speaker->beep();
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ThreeDigits(const std::string& digits) { return Right("000" + digits, 3); }

// A number of at most max_digits digits and not above most; "" for ENTER.
// Anything else is refused with a note and asked again.
std::string AskDigits(Station& st, const std::string& prompt, int max_digits, int most) {
  for (int ask = 0; ask < kMaxAsks; ++ask) {
    const std::string text = AskLine(st, prompt).text;
    if (text.empty()) return "";
    if (AllDigits(text) && static_cast<int>(text.size()) <= max_digits && textutil::Val(text) <= most) return text;
    Complain(st, " BAD FORMAT!  A number from 0 to " + textutil::NumberText(static_cast<float>(most)) + " please");
  }
  return "";
}

// Game mode: the move is counted and marked, the earlier own objects are
// marked as of an earlier move, and no questions are asked.
void GameMove(Station& st, Line80* work) {
  ++st.GameMyMove;
  work->setCols(45, "Move #" + textutil::NumberText(static_cast<float>(st.GameMyMove)));
  const int last = std::clamp(st.tables.PosCount, 0, kPListSize);
  for (int slot = 0; slot <= last; ++slot) {
    Line80& rec = st.tables.PosList[static_cast<std::size_t>(slot)];
    if (rec.col(11) == '+') rec.setCol(18, '*');
  }
}

void ChooseSymbol(Station& st, Line80* work) {
  const std::string code = ChooseSymbolByName(st, std::string{work->col(27), work->col(37)});
  if (code.size() != 2) return;
  work->setCol(27, code[0]);
  work->setCol(37, code[1]);
}

bool HasCourseSpeed(const Line80& rec) {
  return rec.col(41) == '/' && AllDigits(rec.cols(38, 40)) && AllDigits(rec.cols(42, 44));
}

// True when a course or speed was typed: both are then written to columns 38-45.
bool AskCourseSpeed(Station& st, Line80* work) {
  const bool has = HasCourseSpeed(*work);
  std::string course = has ? work->cols(38, 40) : "000";
  std::string speed = has ? work->cols(42, 44) : "000";
  const std::string new_course = AskDigits(st, "Enter new COURSE (" + course + ")", 3, 360);
  const std::string new_speed = AskDigits(st, "Enter new SPEED  (" + speed + ")", 3, 999);
  if (new_course.empty() && new_speed.empty()) return false;
  if (!new_course.empty()) course = ThreeDigits(new_course);
  if (!new_speed.empty()) speed = ThreeDigits(new_speed);
  work->setCols(38, course + "/" + speed + "/");
  ShowRecord(st, *work);
  return true;
}

// The type digit of an area key: Box 4, Circle 0, Line 1, Triangle 3; -1 none.
int AreaTypeDigit(const std::string& key) {
  if (key == "B") return 4;
  if (key == "C") return 0;
  if (key == "L") return 1;
  if (key == "T") return 3;
  return -1;
}

// The area questions; true when parameters were written (a key other than
// B, C, L or T leaves the record's columns 38 on as they were).
bool AskArea(Station& st, Line80* work, std::string* corridor) {
  const int lat_extent = AreaExtent(st.CursorLat - st.AnchorLat);
  const int lon_extent = AreaExtent(st.CursorLon - st.AnchorLon);
  if (lat_extent >= kLargestAreaExtent || lon_extent >= kLargestAreaExtent) {
    ShowAboveBottom(st, "WARNING:  Size truncated to 400 miles. ", kWarnColour);
    AlertTone(st, kAlertTone);
  }
  int type = AreaTypeDigit(AskKey(st, "Type of AREA:  Box, Circle, Line, or Triangle"));
  if (type < 0) return false;
  if (type == 1) {
    const std::string half_width = AskDigits(st, "Enter half-width if box either-side-of-line or ENTER if none", 3, 999);
    if (!half_width.empty()) *corridor = "{" + ThreeDigits(half_width) + "}";
    if (st.CursorLon < st.AnchorLon) type = 6;  // longitude counts positive west
  } else if (AskKey(st, "Fill it with color [N]") == "Y") {
    type += 5;
  }
  const std::string colour = AskDigits(st, "Select color.  (0 to 8 are dim, 9 to 15 are bright)", 2, 15);
  const int colour_number = colour.empty() ? kDefaultAreaColour : static_cast<int>(textutil::Val(colour));
  work->setCols(38, 45, AreaParameters(type, lat_extent, colour_number, lon_extent));
  ShowRecord(st, *work);
  return true;
}

bool StartsWithCorridor(const std::string& text) {
  return text.size() >= 5 && text[0] == '{' && AllDigits(text.substr(1, 3)) && text[4] == '}';
}

// The comment the record had, without the version mark an earlier edit of the
// own position added (it is added again).
std::string KeptComment(const Line80& original, const std::string& version) {
  std::string kept = textutil::Rtrim(original.cols(CommentColumn(original), Line80::kWidth));
  if (!version.empty() && kept.ends_with(version)) kept.resize(kept.size() - version.size());
  return kept;
}

struct CommentPlan {
  int column = 38;
  std::string kept;      // the old comment, for ENTER
  std::string corridor;  // a line's "{nnn}", "" none
  std::string version;   // "-790-" for the own position, else ""
};

void AskComment(Station& st, Line80* work, CommentPlan plan) {
  const bool df = work->col(37) == kDfSymbol;
  const std::string suffix = df ? "for  this Direction Finder"
                             : plan.column == kAreaColumn ? "(or ENTER if same)"
                                                          : "(or ENTER)";
  std::string comment = AskLine(st, "Enter new/modified  comments " + suffix).text;
  if (comment.starts_with("PHG")) plan.column = kPhgColumn;
  if (comment.empty()) comment = plan.kept;
  if (!plan.corridor.empty() && StartsWithCorridor(comment)) comment.erase(0, 5);
  work->setCols(plan.column, Line80::kWidth, plan.corridor + comment + plan.version);
  work->setCol(10, '%');
  ShowRecord(st, *work);
}

// ENTER: now; "S": the same; else up to six digits, zero-filled on the left,
// and a "z" kept when the answer ends in one.
void AskTime(Station& st, Line80* work) {
  for (int ask = 0; ask < kMaxAsks; ++ask) {
    const std::string text = AskLine(st, "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (End with z if ZULU)").text;
    if (text == "S") return;
    if (text.empty()) {
      work->setCols(12, 18, st.stamps.ZuluStamp);
      break;
    }
    const bool zulu = text.back() == 'Z';
    const std::string digits = zulu ? text.substr(0, text.size() - 1) : text;
    if (AllDigits(digits) && digits.size() <= 6) {
      work->setCols(12, Right("000000" + digits, 6) + (zulu ? "z" : ""));
      break;
    }
    Complain(st, " BAD FORMAT!  DDHHMM please, six digits at most");
  }
  ShowRecord(st, *work);
}

bool Confirmed(Station& st) {
  for (int ask = 0; ask < kMaxAsks; ++ask) {
    const std::string key = AskKey(st, "New position report correct and accurate (y/n)");
    if (key == "Y") return true;
    if (key == "N") return false;
    AlertTone(st, kAlertTone);
  }
  return false;
}

}  // namespace

bool PositionEditDialog(Station& st, Line80* record, int slot) {
  Line80 work = *record;
  ShowRecord(st, work);
  if (st.settings.GameMode) {
    GameMove(st, &work);
    ShowRecord(st, work);
    *record = work;
    return true;
  }
  ChooseSymbol(st, &work);
  ShowRecord(st, work);
  CommentPlan plan;
  plan.version = slot == 0 ? std::string("-") + kVersion + "-" : "";
  plan.kept = KeptComment(*record, plan.version);
  plan.column = CommentColumn(work);
  const char symbol = work.col(37);
  if (symbol == kAreaSymbol ? AskArea(st, &work, &plan.corridor) : AskCourseSpeed(st, &work)) plan.column = kAreaColumn;
  if (symbol == kDfSymbol) {
    DfBearingQuestions(st, &work);
    plan.column = kDfCommentColumn;
  }
  AskComment(st, &work, plan);
  AskTime(st, &work);
  if (!Confirmed(st)) return false;
  *record = work;
  return true;
}

}  // namespace kivu
