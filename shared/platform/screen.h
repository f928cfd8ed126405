#pragma once
// The graphics screen with its text cells: 640x350 (or 640x200) pixels in 16
// colours on two pages, with an 80-column text grid of 25 or 43 rows drawn over
// the same pixels.  Plain C++, identical in window and headless runs, so that a
// test sees exactly the pixels a user sees.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/font.h"

namespace platform {

// What the emulated adapter offers.  Tests turn features off to drive the
// start-up fall-backs (mode 8 or 2, 25 lines only, no second page).
struct ScreenCaps {
  bool mode9 = true;      // 640x350, 16 colours
  bool mode8 = true;      // 640x200, 16 colours
  bool lines43 = true;    // 80x43 text in mode 9
  bool page1 = true;      // a second graphics page
};

enum class LineMode { kLine, kBox, kFilledBox };
enum class PutMode { kPset, kXor };

// A saved rectangle of pixels (get_block / put_block).
struct Block {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;  // row-major colour indices
  int x_px = 0;  // where get_block took it (top left, after clipping to the screen)
  int y_px = 0;
};

// 0xRRGGBB of the 16 EGA colours.
extern const std::array<std::uint32_t, 16> kEgaPalette;

class Screen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kMaxHeight = 350;
  static constexpr int kColumns = 80;
  static constexpr int kZoneWidth = 14;

  // The fonts may be null: text cells are then kept but not drawn.
  Screen(std::shared_ptr<const Font> font14, std::shared_ptr<const Font> font8, ScreenCaps caps = {});

  // Graphics mode 9, 8 or 2.  False (an illegal function call) when the adapter
  // lacks it.  A new mode starts blank: both pages cleared, 25 text rows,
  // page 0 active and visible, colours 7 on 0, the pen in the middle.
  bool screen_mode(int mode);
  int mode() const { return mode_; }
  int height_px() const { return height_; }

  // Text rows: 25 or 43 (43 only in mode 9).  False when not available.  Clears both pages.
  bool set_text_lines(int lines);
  int text_lines() const { return lines_; }
  int row_px() const { return height_ / lines_; }  // 14 or 8 in mode 9, 8 in modes 8 and 2

  // Drawing goes to the active page while the visible one is shown.  False when
  // a page does not exist.
  bool set_pages(int active, int visible);
  int active_page() const { return active_; }
  int visible_page() const { return visible_; }

  // --- text ---
  void locate(int row, int col);  // 1-based; out-of-range values are clamped
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void color(int fg, int bg);
  void color(int fg) { color(fg, bg_); }
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // Prints code page 437 text at the cursor, wrapping at column 80 and
  // scrolling at the last row.  The cursor stays after the text; after a
  // character in column 80 it waits there, and the wrap happens only when
  // another character follows (so a full bottom row does not scroll).
  // "\n", "\r" and "\r\n" start a new line; every other byte is a glyph.
  void print(std::string_view text);
  void newline();                           // to column 1 of the next row (scrolls)
  void print_line(std::string_view text) { print(text); newline(); }
  // A number as BASIC prints it: leading blank when not negative, trailing blank.
  void print_number(double value);
  void next_zone();                         // to the next 14-column zone (the comma separator)
  void tab(int col);                        // to column col, on the next row if already past it
  void cls();                               // active page to the background colour, text cells blank, cursor home

  // The text cells of the active page, for tests and for reading a page back.
  std::string text_at(int row, int col, int length) const;
  std::string text_row(int row) const { return text_at(row, 1, kColumns); }
  int cell_fg(int row, int col) const;
  int cell_bg(int row, int col) const;

  // --- graphics (active page) ---
  void pset(int x, int y, int colour);
  int point(int x, int y) const;            // colour at a pixel of the active page, -1 outside
  // A line, box or filled box.  mask is a 16-bit dash pattern, most significant
  // bit first; 0xFFFF is solid.  Any coordinates are accepted and clipped.
  void line(int x1, int y1, int x2, int y2, int colour, LineMode mode = LineMode::kLine,
            std::uint16_t mask = 0xFFFF);
  // A circle or ellipse; start/end in radians (0..2pi, counter-clockwise from
  // east) draw an arc, a negative angle also draws the radius to that end.
  // aspect is y-radius / x-radius; values above 1 keep radius as the y-radius.
  static constexpr double kDefaultAspect = 350.0 / 640.0 * 4.0 / 3.0;
  void circle(double x, double y, double radius, int colour);
  void circle(double x, double y, double radius, int colour, double start, double end,
              double aspect = kDefaultAspect);
  void ellipse(double x, double y, double radius, int colour, double aspect);
  // Flood fill from (x, y) up to pixels of the border colour (default: fill colour).
  void paint(int x, int y, int colour, int border = -1);
  // The rectangle between two corners (inclusive), clipped to the screen.
  Block get_block(int x1, int y1, int x2, int y2) const;
  // Top left at (x, y); pixels off the screen are left out.
  void put_block(int x, int y, const Block& block, PutMode mode = PutMode::kPset);
  // The last point drawn (the graphics pen), as the glyph language needs it.
  int pen_x() const { return pen_x_; }
  int pen_y() const { return pen_y_; }
  void set_pen(int x, int y) { pen_x_ = x; pen_y_ = y; }

  // --- pages as pixels ---
  const std::uint8_t* page_pixels(int page) const;  // kWidth * height_px() colour indices
  std::uint8_t* active_pixels();                   // for drawing directly: counts as a change
  void copy_page(int from, int to);
  // Bumped on every change, so that a front end knows when to show a new frame.
  std::uint64_t generation() const { return generation_; }
  // The visible page as 0xRRGGBB pixels (kWidth * height_px()).
  std::vector<std::uint32_t> visible_rgb() const;

 private:
  struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool pending = false;  // printed since its pixels were last drawn
  };
  // Text is drawn into the pixels only when a page's pixels are read or drawn
  // over: printing marks cells pending, and every pixel operation first draws
  // the pending cells of the rows it touches, so the pixels come out exactly
  // as if each character had been drawn at once.
  void draw_pending(int page) const;
  // The active page's pending cells on the text rows that pixel rows y1..y2 cross.
  void draw_pending_rows(int y1, int y2) const {
    const PendingRows& rows = pending_[std::size_t(active_)];
    if (rows.first <= rows.last && std::max(y1, y2) >= rows.top_px && std::min(y1, y2) < rows.end_px) {
      draw_pending(active_);
    }
  }
  void mark_pending(int row);
  void scroll_up();
  void plot(int x, int y, int colour);
  std::vector<Cell>& cells() { return cells_[active_]; }
  const std::vector<Cell>& cells() const { return cells_[active_]; }
  const Font* font() const;
  // Colour as stored: 0-15, and in the two-colour mode any colour but 0 is 15.
  int colour_of(int c) const {
    c &= 15;
    return mode_ == 2 && c != 0 ? 15 : c;
  }
  void reset_pages();
  void put_char(std::uint8_t ch);
  void spaces_to(int col);
  Cell* cell(int row, int col);
  const Cell* cell(int row, int col) const;
  std::uint8_t* pixel_row(int y) { return pages_[active_].data() + std::size_t(y) * kWidth; }
  // Whether a point lies on the page: a line with both ends on it needs no clipping.
  template <typename Int>
  bool on_page(Int x, Int y) const {
    return x >= 0 && x < kWidth && y >= 0 && y < height_;
  }
  // Draws one segment; *phase counts the pixel steps taken through the dash mask.
  void segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour,
               std::uint16_t mask, std::uint64_t* phase);
  void box_outline(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t mask);
  void fill_rect(int x1, int y1, int x2, int y2, std::uint8_t colour);
  struct Arc {
    double x = 0, y = 0, rx = 0, ry = 0;  // centre and radii
    double start = 0, sweep = 0;          // radians
    bool line_to_start = false, line_to_end = false;
  };
  void arc_outline(const Arc& arc, std::uint8_t colour);

  std::shared_ptr<const Font> font14_;
  std::shared_ptr<const Font> font8_;
  ScreenCaps caps_;
  int mode_ = 9;
  int height_ = 350;
  int lines_ = 25;
  int active_ = 0;
  int visible_ = 0;
  int row_ = 1;
  int col_ = 1;
  bool wrap_pending_ = false;  // a character sits in column 80; the next one wraps
  int fg_ = 7;
  int bg_ = 0;
  int pen_x_ = 0;
  int pen_y_ = 0;
  std::uint64_t generation_ = 0;
  // Mutable: reading a page draws its pending text first.
  mutable std::array<std::vector<std::uint8_t>, 2> pages_;
  mutable std::array<std::vector<Cell>, 2> cells_;
  // The text rows (1-based) that may hold pending cells, per page, none when
  // first > last, and the pixel rows they cover (top_px up to end_px).
  struct PendingRows {
    int first = 99, last = 0;
    int top_px = 0, end_px = 0;
  };
  mutable std::array<PendingRows, 2> pending_;
};

}  // namespace platform
