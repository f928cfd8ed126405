// Position reports as PosList records: the fixed-column form and the
// grid-square forms, with the common tail that registers the station.
//
// Fixed-column form, as heard and as stored (the information field after
// the header's ":"; columns of the record counted from 1):
//
//   KB1ABC>KIVU,WIDE:!4230.00N/07115.00W>090/045 mobile on the road
//   KB1ABC    !221200z4230.00N/07115.00W>090/045 mobile on the road
//
//   record  1-9   source call          10  flag (T tracked, A alarm): blank
//                                             here, the stored flag stays
//          11     kind: ! = @ * / -    12-18  DDHHMMz, the station's Zulu
//                                             stamp put in when the report
//                                             has none
//          19-26  latitude DDMM.mmN    27  symbol table
//          28-36  longitude DDDMM.mmW  37  symbol
//          38-44  "ddd/sss" course and speed when column 41 is "/"; the
//                 comment then starts at 45, else at 38
//   The report counts as fixed-column when information position 16 is N or
//   S, 26 is E or W and 8 is one of "/z!h".
//
// Quirks: a "!" anywhere from line position 17 to 23 (never in the header)
// marks a report behind other text; "=" reports are always stamped; lower-
// case hemisphere letters are stored in capitals; "-" from a station never
// heard is a kill of nothing and is only labelled "Kll:"; a weather symbol
// ("_" or "W") keeps a known station's stored weather columns.
//
// Grid-square forms: "[FN42ab]text" (six characters; the minutes' last
// digit left blank) or "[FN42]text" (four; no decimals), a "]" + symbol +
// "[" form taking the locator from the destination ("KB5GRD>EN34FX:]K[xx]"),
// and in space or meteor-scatter mode any line whose destination is a
// locator:
//
//   KB3GRD>KIVU,WIDE:[FN42ab]on 20 metres
//   KB3GRD    [FN42ab]4203.8 N/07158.2 W/[FN42ab]on 20 metres
//
//   record  1-9 call, 11-18 the locator, 19-36 its centre as latitude and
//   longitude text, 37 the symbol ("/" unless bracketed), then the
//   information field (in the bracketed form from its fourth character).
//   A locator that is not one ("[FNA2ab]") gives no record.
#include "kivu/decode/position.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::LeftView;
using textutil::Mid;
using textutil::MidView;

constexpr int kRecordWidth = 80;
constexpr int kPlainCommentAt = 28;     // information position of the comment
constexpr int kCourseCommentAt = 36;    // ... behind course and speed
constexpr int kStampWindowFrom = 17;    // a "!" at line positions 17..23 marks a report
constexpr int kStampWindowTo = 23;
constexpr const char* kFixedKinds = "@=*-/!";

// The line with a time stamp where the report has none, and its kind.
PositionHeard Prepare(const PositionContext& ctx, const std::string& line, int info_pos) {
  PositionHeard out;
  out.line = line;
  out.kind = line.size() > static_cast<std::size_t>(info_pos) ? line[static_cast<std::size_t>(info_pos)] : ' ';
  // A "!" marks where the report's stamp goes; one early in the line marks a
  // position report even behind other text.  The search starts at line
  // position 17 or, behind a shorter header, where the information starts: a
  // "!" in the header is not one, and a short header must not hide the mark.
  int bang = textutil::Instr(std::min(kStampWindowFrom, info_pos + 1), line, "!");
  if (bang <= info_pos) bang = 0;
  if (bang != 0 && bang <= kStampWindowTo) out.kind = '!';
  if (out.kind == '=') bang = info_pos + 1;
  if (bang != 0 && MidView(line, bang + 5, 1) == "." && MidView(line, bang + 15, 1) == ".") {
    out.line.assign(LeftView(line, bang - 1));
    out.line += out.kind;
    out.line += ctx.zulu_stamp;
    out.line += MidView(line, bang + 1);
  }
  return out;
}

// The character at 1-based position pos in capitals; a blank past the end.
char UpperAt(std::string_view text, std::size_t pos) {
  return pos <= text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos - 1]))) : ' ';
}

bool IsFixedColumn(std::string_view info) {
  const char lat_letter = UpperAt(info, 16);
  const char lon_letter = UpperAt(info, 26);
  const std::string_view zone = MidView(info, 8, 1);
  return (lat_letter == 'N' || lat_letter == 'S') && (lon_letter == 'E' || lon_letter == 'W') && !zone.empty() &&
         std::string_view("/z!h").find(zone) != std::string_view::npos;
}

void FixedColumn(PositionHeard& heard, int info_pos, const std::string& src_call) {
  const std::string_view info = MidView(heard.line, info_pos + 1);
  heard.fixed_column = true;
  heard.comment_offset = kPlainCommentAt;
  std::string& plot_line = heard.plot_line;
  plot_line.reserve(kRecordWidth);
  plot_line.assign(src_call);
  plot_line += ' ';
  plot_line += heard.kind;
  plot_line += MidView(info, 2);
  if (plot_line.size() > kRecordWidth) plot_line.resize(kRecordWidth);
  // The hemisphere letters are stored in capitals, as every record has them.
  for (const std::size_t letter : {std::size_t{25}, std::size_t{35}}) {
    plot_line[letter] = static_cast<char>(std::toupper(static_cast<unsigned char>(plot_line[letter])));
  }
  if (MidView(plot_line, 41, 1) == "/") heard.comment_offset = kCourseCommentAt;
}

// Where the locator stands: the destination (from its ">") or the "[" that
// opens the information field; "" when neither applies.
std::string_view LocatorText(std::string_view line, int info_pos, bool from_destination) {
  if (!from_destination) {
    return MidView(line, info_pos + 1, 1) == "[" ? MidView(line, info_pos + 1) : std::string_view();
  }
  int gt = 0;
  for (int at = textutil::Instr(line, ">"); at > 0 && at < info_pos; at = textutil::Instr(at + 1, line, ">")) gt = at;
  return gt > 0 ? MidView(line, gt) : std::string_view();
}

bool GridSquare(const PositionContext& ctx, PositionHeard& heard, int info_pos, const std::string& src_call) {
  const bool space = ctx.space_or_meteor;
  if (heard.kind != '[' && heard.kind != ']' && !space) return false;
  const std::string_view info = MidView(heard.line, info_pos + 1);
  int comment_at = MidView(info, 8, 1) == "]" ? 9 : MidView(info, 6, 1) == "]" ? 7 : 0;
  const int symbol_offset = heard.kind == ']' && MidView(info, 3, 1) == "[" ? 3 : 0;
  const bool from_destination = symbol_offset == 3 || space;
  if (from_destination) comment_at = 1;
  const std::string_view locator = LocatorText(heard.line, info_pos, from_destination);
  if (comment_at == 0 || locator.empty()) return false;
  const GridFix fix = GridToDegrees(locator, src_call);
  if (!fix.valid) return false;
  if (ctx.cw_enabled) heard.morse = Mid(locator, 2, 4);
  std::string& plot_line = heard.plot_line;
  plot_line.reserve(kRecordWidth);
  plot_line.assign(src_call);
  plot_line += ' ';
  const std::size_t locator_at = plot_line.size();
  plot_line += LeftView(locator, 8);
  plot_line.resize(locator_at + 8, ' ');
  plot_line += ReducedText(fix);
  plot_line += '/';
  plot_line += MidView(info, 1 + symbol_offset);
  if (symbol_offset == 3) plot_line[36] = info[1];
  if (plot_line.size() > kRecordWidth) plot_line.resize(kRecordWidth);
  heard.kind = locator[0];
  heard.comment_offset = comment_at;
  return true;
}

}  // namespace

// The locator text less precise than the fix it gives: the last minutes digit
// blank for six characters, no decimals for four.
std::string ReducedText(const GridFix& fix) {
  std::string text = DegreesToText(fix.lat_deg, fix.lon_deg);
  if (fix.six_characters) {
    text[6] = ' ';
    text[16] = ' ';
  } else {
    text.replace(4, 3, ".  ");
    text.replace(14, 3, ".  ");
  }
  return text;
}

std::optional<PositionHeard> DecodePositionReport(const std::string& line, int info_pos, const std::string& src_call,
                                                  const PositionContext& ctx) {
  if (info_pos < 1) return std::nullopt;
  PositionHeard heard = Prepare(ctx, line, info_pos);
  if (IsFixedColumn(MidView(heard.line, info_pos + 1))) {
    if (std::string_view(kFixedKinds).find(heard.kind) == std::string_view::npos) return std::nullopt;
    FixedColumn(heard, info_pos, src_call);
    return heard;
  }
  if (!GridSquare(ctx, heard, info_pos, src_call)) return std::nullopt;
  return heard;
}

}  // namespace kivu
