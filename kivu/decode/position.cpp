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
#include <array>
#include <string_view>

#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr std::size_t kRecordWidth = 80;
constexpr int kPlainCommentAt = 28;     // information position of the comment
constexpr int kCourseCommentAt = 36;    // ... behind course and speed
constexpr std::size_t kStampWindowFrom = 17;  // a "!" at line positions 17..23 marks a report
constexpr std::size_t kStampWindowTo = 23;
constexpr std::size_t kLocatorWidth = 8;

// The kinds of a fixed-column report: "@ = * - / !".
bool IsFixedKind(char kind) {
  return kind == '@' || kind == '=' || kind == '*' || kind == '-' || kind == '/' || kind == '!';
}

// The letter that ends a report's time stamp: "/ z ! h".
bool IsZoneLetter(char zone) { return zone == '/' || zone == 'z' || zone == '!' || zone == 'h'; }

using PlotRecord = decltype(PositionHeard::plot_line);

// The monitor line as the report reads it: the line itself, or, where the
// report has no stamp, the line with the kind and the Zulu stamp in place of
// the "!" (of the first information character for "=").  Held as pieces of
// the line and the stamp, so that nothing is copied until a report is found.
class PreparedLine {
 public:
  PreparedLine(std::string_view line, int info_pos, std::string_view zulu_stamp) : pieces_{line, {}, {}, {}} {
    const auto info_at = static_cast<std::size_t>(info_pos);  // 0-based index of the first information character
    kind_ = info_at < line.size() ? line[info_at] : ' ';
    // A "!" marks where the report's stamp goes; one early in the line marks a
    // position report even behind other text.  The search starts at line
    // position 17 or, behind a shorter header, where the information starts: a
    // "!" in the header is not one, and a short header must not hide the mark.
    std::size_t bang = line.find('!', std::min(kStampWindowFrom, info_at + 1) - 1);  // 0-based
    if (bang != std::string_view::npos && bang < info_at) bang = std::string_view::npos;
    if (bang != std::string_view::npos && bang + 1 <= kStampWindowTo) kind_ = '!';
    if (kind_ == '=') bang = info_at;
    if (bang == std::string_view::npos || At(line, bang + 5) != '.' || At(line, bang + 15) != '.') return;
    // kind_ is the line's own character there, or a "!" when one marks the report.
    const std::string_view kind_text = kind_ == '!' ? std::string_view("!") : line.substr(info_at, 1);
    pieces_ = {line.substr(0, bang), kind_text, zulu_stamp, line.substr(bang + 1)};
    stamp_at_ = bang;
  }

  // The prepared line of a report already decoded, from where its stamp went.
  PreparedLine(std::string_view line, const PositionHeard& heard) : pieces_{line, {}, {}, {}} {
    if (heard.stamp_at < 1 || static_cast<std::size_t>(heard.stamp_at) > line.size()) return;
    const auto at = static_cast<std::size_t>(heard.stamp_at - 1);
    pieces_ = {line.substr(0, at), heard.stamp, {}, line.substr(at + 1)};
    stamp_at_ = at;
  }

  char kind() const { return kind_; }

  // Where the stamp went into the heard record: the line position and the text put there.
  void TellStamp(PositionHeard& heard) const {
    if (stamp_at_ == std::string_view::npos) return;
    heard.stamp_at = static_cast<int>(stamp_at_) + 1;
    heard.stamp.assign(pieces_[1]);
    heard.stamp += pieces_[2];
  }

  // The prepared line from 0-based index from on: a view into the line when
  // that part is the line's own, else into backing.
  std::string_view From(std::size_t from, std::string& backing) const {
    if (stamp_at_ == std::string_view::npos) return from < pieces_[0].size() ? pieces_[0].substr(from) : "";
    const std::size_t tail_at = pieces_[0].size() + pieces_[1].size() + pieces_[2].size();
    if (from >= tail_at) return from - tail_at < pieces_[3].size() ? pieces_[3].substr(from - tail_at) : "";
    AppendTo(backing, from, size() - from);
    return backing;
  }

  std::size_t size() const { return pieces_[0].size() + pieces_[1].size() + pieces_[2].size() + pieces_[3].size(); }

  // The character at 0-based index i; "\0" past the end.
  char operator[](std::size_t i) const {
    for (const std::string_view piece : pieces_) {
      if (i < piece.size()) return piece[i];
      i -= piece.size();
    }
    return '\0';
  }

  // count characters from 0-based index from on (as far as there are) appended to out.
  template <typename Text>
  void AppendTo(Text& out, std::size_t from, std::size_t count) const {
    for (const std::string_view piece : pieces_) {
      if (count == 0) return;
      if (from < piece.size()) {
        const std::string_view part = piece.substr(from, count);
        out += part;
        count -= part.size();
        from = 0;
      } else {
        from -= piece.size();
      }
    }
  }


 private:
  static char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

  std::array<std::string_view, 4> pieces_;
  char kind_ = ' ';
  std::size_t stamp_at_ = std::string_view::npos;  // 0-based index of the character the stamp replaced
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The information field of the prepared line; positions 1-based as in the
// layouts, "\0" past its end.
class Info {
 public:
  Info(const PreparedLine& line, int info_pos) : line_(line), at_(static_cast<std::size_t>(info_pos)) {}
  char operator()(std::size_t pos) const { return line_[at_ + pos - 1]; }
  // The field from position pos on, at most count characters, appended to out.
  template <typename Text>
  void AppendTo(Text& out, std::size_t pos, std::size_t count) const {
    line_.AppendTo(out, at_ + pos - 1, count);
  }

 private:
  const PreparedLine& line_;
  std::size_t at_;
};

bool IsFixedColumn(const Info& info) {
  const char lat_letter = Upper(info(16));
  const char lon_letter = Upper(info(26));
  const char zone = info(8);
  return (lat_letter == 'N' || lat_letter == 'S') && (lon_letter == 'E' || lon_letter == 'W') && IsZoneLetter(zone);
}

// The record starts with the call blank-padded to 9 and a blank (the flag
// column, kept from the stored record by the station).
void StartRecord(PlotRecord& plot_line, std::string_view src_call) {
  plot_line.assign(src_call);
  plot_line += ' ';
}

void FixedColumn(PositionHeard& heard, const Info& info, std::string_view src_call) {
  heard.fixed_column = true;
  heard.comment_offset = kPlainCommentAt;
  PlotRecord& plot_line = heard.plot_line;
  StartRecord(plot_line, src_call);
  plot_line += heard.kind;
  if (plot_line.size() < kRecordWidth) info.AppendTo(plot_line, 2, kRecordWidth - plot_line.size());
  if (plot_line.size() > kRecordWidth) plot_line.resize(kRecordWidth);
  // The hemisphere letters are stored in capitals, as every record has them.
  for (const std::size_t letter : {std::size_t{25}, std::size_t{35}}) {
    if (letter < plot_line.size()) plot_line[letter] = Upper(plot_line[letter]);
  }
  if (plot_line.size() >= 41 && plot_line[40] == '/') heard.comment_offset = kCourseCommentAt;
}

// Where the locator stands, as a 0-based index into the prepared line: the
// destination (from its ">") or the "[" that opens the information field;
// nothing when neither applies.
std::optional<std::size_t> LocatorAt(std::string_view line, const Info& info, int info_pos, bool from_destination) {
  if (!from_destination) {
    if (info(1) == '[') return static_cast<std::size_t>(info_pos);
    return std::nullopt;
  }
  // The last ">" before the header's ":" (the prepared line's header is the line's own).
  const std::size_t gt = line.substr(0, static_cast<std::size_t>(info_pos) - 1).rfind('>');
  if (gt == std::string_view::npos) return std::nullopt;
  return gt;
}

// The grid-square forms; heard is made when the line is one.
void GridSquare(const PositionContext& ctx, char kind, std::string_view line, const PreparedLine& prepared,
                int info_pos, std::string_view src_call, std::optional<PositionHeard>& found) {
  const bool space = ctx.space_or_meteor;
  if (kind != '[' && kind != ']' && !space) return;
  const Info info(prepared, info_pos);
  int comment_at = info(8) == ']' ? 9 : info(6) == ']' ? 7 : 0;
  const int symbol_offset = kind == ']' && info(3) == '[' ? 3 : 0;
  const bool from_destination = symbol_offset == 3 || space;
  if (from_destination) comment_at = 1;
  const std::optional<std::size_t> locator_at = LocatorAt(line, info, info_pos, from_destination);
  if (comment_at == 0 || !locator_at || *locator_at >= prepared.size()) return;
  // The locator's first 8 characters, all its reading looks at.
  std::string locator_text;
  prepared.AppendTo(locator_text, *locator_at, kLocatorWidth);
  const std::string_view locator = locator_text;
  const GridFix fix = GridToDegrees(locator, src_call);
  if (!fix.valid) return;
  PositionHeard& heard = found.emplace();
  if (ctx.cw_enabled) heard.morse.assign(textutil::MidView(locator, 2, 4));
  PlotRecord& plot_line = heard.plot_line;
  StartRecord(plot_line, src_call);
  const std::size_t locator_from = plot_line.size();
  plot_line += locator;
  plot_line.resize(locator_from + kLocatorWidth, ' ');
  const PositionChars position = ReducedChars(fix);
  plot_line += std::string_view(position.data(), position.size());
  plot_line += '/';
  if (plot_line.size() < kRecordWidth) {
    info.AppendTo(plot_line, 1 + static_cast<std::size_t>(symbol_offset), kRecordWidth - plot_line.size());
  }
  if (symbol_offset == 3 && plot_line.size() > 36) plot_line[36] = info(2);
  if (plot_line.size() > kRecordWidth) plot_line.resize(kRecordWidth);
  heard.kind = locator[0];
  heard.comment_offset = comment_at;
}

}  // namespace

// The locator text less precise than the fix it gives: the last minutes digit
// blank for six characters, no decimals for four.
std::string ReducedText(const GridFix& fix) {
  const PositionChars text = ReducedChars(fix);
  return std::string(text.data(), text.size());
}

PositionChars ReducedChars(const GridFix& fix) {
  PositionChars text = DegreesToChars(fix.lat_deg, fix.lon_deg);
  if (fix.six_characters) {
    text[6] = ' ';
    text[16] = ' ';
  } else {
    for (const std::size_t at : {std::size_t{4}, std::size_t{14}}) {
      text[at] = '.';
      text[at + 1] = ' ';
      text[at + 2] = ' ';
    }
  }
  return text;
}

std::optional<PositionHeard> DecodePositionReport(std::string_view line, int info_pos, std::string_view src_call,
                                                  const PositionContext& ctx) {
  std::optional<PositionHeard> heard;
  if (info_pos < 1) return heard;
  const PreparedLine prepared(line, info_pos, ctx.zulu_stamp);
  const Info info(prepared, info_pos);
  if (IsFixedColumn(info)) {
    if (!IsFixedKind(prepared.kind())) return heard;
    heard.emplace().kind = prepared.kind();
    FixedColumn(*heard, info, src_call);
  } else {
    GridSquare(ctx, prepared.kind(), line, prepared, info_pos, src_call, heard);
  }
  if (heard) prepared.TellStamp(*heard);
  return heard;
}

std::string_view PreparedFrom(std::string_view line, const PositionHeard& heard, int pos, std::string& backing) {
  return PreparedLine(line, heard).From(pos >= 1 ? static_cast<std::size_t>(pos - 1) : 0, backing);
}

}  // namespace kivu
