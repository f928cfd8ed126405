#pragma once
// The glyph language: a string of pen commands, each letter optionally
// followed by a number (missing means 1), drawn from the screen's pen.
//   u d l r     up, down, left, right by n, drawing
//   e f g h     diagonally up-right, down-right, down-left, up-left by n
//   m x,y       to the point (x, y); with a sign on x, relative by (x, y)
//   b / n       prefixes: the next move does not draw / draws and returns
//   c n         pen colour 0..15
//   ta n        every following move turned n degrees counter-clockwise
// Letters may be upper or lower case; anything else is skipped.  Numbers are
// bounded, so that any string ends and draws only what the screen clips.
#include <string_view>

namespace platform {
class Screen;
}

namespace kivu {

class GlyphPen {
 public:
  explicit GlyphPen(platform::Screen& screen, int colour = 15) : screen_(screen), colour_(colour & 15) {}

  // Runs the commands from the screen's current pen; the pen stays where the
  // string ends.
  void Run(std::string_view glyph);

  int colour() const { return colour_; }
  void set_colour(int colour) { colour_ = colour & 15; }
  int angle_deg() const { return angle_deg_; }

 private:
  struct Reader;
  void Move(double dx, double dy, bool draw, bool back);
  void MoveTo(int x_px, int y_px, bool draw, bool back);
  void RunOne(Reader& in, bool* blank, bool* back);

  platform::Screen& screen_;
  int colour_ = 15;
  int angle_deg_ = 0;
};

}  // namespace kivu
