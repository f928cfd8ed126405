/*
 * Draws a string of pen commands on the screen. Run hands the text to RunOne command by command,
 * and a Reader cuts the letters and numbers out of it. Relative moves pass through Move, which
 * turns them by the angle, and then end in MoveTo as absolute ones do. The pen position lives in
 * the screen, while colour and angle live in GlyphPen and carry over from one Run to the next.
 */
#include "kivu/ui/glyph_language.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "shared/platform/screen.h"

namespace kivu {

namespace {

// Far beyond any screen, small enough that sums of a few stay in an int.
constexpr long kNumberLimit = 100000;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ClampPx(double v) {
  if (!std::isfinite(v)) return 0;
  // Limiting before lround keeps the result within -400000..400000, which an int can hold.
  return static_cast<int>(std::lround(std::fmax(-4.0 * kNumberLimit, std::fmin(4.0 * kNumberLimit, v))));
}

}  // namespace

struct GlyphPen::Reader {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at >= text.size(); }
  char next() { return Lower(text[at++]); }
  void skip_blanks() {
    while (!done() && (text[at] == ' ' || text[at] == ';')) ++at;
  }
  bool sign_follows() {
    skip_blanks();
    return !done() && (text[at] == '+' || text[at] == '-');
  }
  // An optionally signed number; fallback when no digits follow.
  long number(long fallback) {
    skip_blanks();
    std::size_t p = at;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    // The cursor has not passed the sign yet, so a sign without digits stays in the text and
    // RunOne later skips it.
    if (p >= text.size() || !IsDigit(text[p])) return fallback;
    long value = 0;
    // Capping at every digit keeps value * 10 at 1000000 or less, however long the number is.
    for (; p < text.size() && IsDigit(text[p]); ++p) value = std::min(kNumberLimit, value * 10 + (text[p] - '0'));
    at = p;
    return negative ? -value : value;
  }
};

void GlyphPen::MoveTo(int x_px, int y_px, bool draw, bool back) {
  const int from_x = screen_.pen_x();
  const int from_y = screen_.pen_y();
  if (draw) {
    screen_.line(from_x, from_y, x_px, y_px, colour_);
  }
  if (back) {
    screen_.set_pen(from_x, from_y);
  } else {
    screen_.set_pen(x_px, y_px);
  }
}

// A relative move, turned by the current angle (counter-clockwise on the screen).
void GlyphPen::Move(double dx, double dy, bool draw, bool back) {
  const double a = angle_deg_ * std::numbers::pi / 180.0;
  // Screen y grows downwards: after ta90, u1 comes in as (0, -1) and goes out as (-1, 0), a step
  // to the left.
  const double tx = dx * std::cos(a) + dy * std::sin(a);
  const double ty = -dx * std::sin(a) + dy * std::cos(a);
  MoveTo(ClampPx(screen_.pen_x() + tx), ClampPx(screen_.pen_y() + ty), draw, back);
}

void GlyphPen::RunOne(Reader& in, bool* blank, bool* back) {
  static constexpr std::string_view kSteps = "udlrefgh";
  static constexpr int kStepX[] = {0, 0, -1, 1, 1, 1, -1, -1};
  static constexpr int kStepY[] = {-1, 1, 0, 0, -1, 1, 1, -1};
  const char c = in.next();
  const std::size_t step = kSteps.find(c);
  if (step != std::string_view::npos) {
    const double n = static_cast<double>(in.number(1));
    Move(kStepX[step] * n, kStepY[step] * n, !*blank, *back);
  } else if (c == 'm') {
    // Asked before number() takes the sign away. Only the sign on x counts: m+5,-3 is relative,
    // m5,-3 absolute.
    const bool relative = in.sign_follows();
    const long x = in.number(0);
    in.skip_blanks();
    if (!in.done() && in.text[in.at] == ',') ++in.at;
    const long y = in.number(0);
    if (relative) {
      Move(static_cast<double>(x), static_cast<double>(y), !*blank, *back);
    } else {
      MoveTo(static_cast<int>(x), static_cast<int>(y), !*blank, *back);
    }
  } else if (c == 'b' || c == 'n') {
    (c == 'b' ? *blank : *back) = true;
    return;
  } else if (c == 'c') {
    set_colour(static_cast<int>(std::labs(in.number(1))));
  } else if (c == 't' && !in.done() && Lower(in.text[in.at]) == 'a') {
    ++in.at;
    angle_deg_ = static_cast<int>(in.number(0) % 360);
  } else {
    return;  // not a command: skipped, prefixes kept for the next move
  }
  // Colour and angle commands leave the prefixes standing, so in bc4u5 the u5 is still not drawn.
  if (step != std::string_view::npos || c == 'm') *blank = *back = false;
}

void GlyphPen::Run(std::string_view glyph) {
  Reader in{glyph};
  bool blank = false;
  bool back = false;
  while (!in.done()) RunOne(in, &blank, &back);
}

}  // namespace kivu
