// The screen's modes and pages, and the text grid drawn over the graphics.
#include "shared/platform/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "shared/text/number_text.h"

namespace platform {

// Keeps pages of colour-index pixels, each with a grid of text cells, and turns text into pixels
// only when the pixels are needed. print and put_char store cells marked pending and widen the
// page's range of pending rows; draw_pending renders them later. page_pixels, active_pixels,
// visible_rgb and scroll_up call it before pixels are handed out, converted or moved, while cls
// and reset_pages discard what is pending. generation_ goes up as contents or the visible page
// change.
const std::array<std::uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
constexpr int kMaxLines = 43;
constexpr int kCellWidthPx = 8;
constexpr int kLastZoneCol = 1 + (Screen::kColumns - 1) / Screen::kZoneWidth * Screen::kZoneWidth;  // 71

// Multiplying a byte by this repeats it in all eight bytes: 7 gives 0x0707070707070707.
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// For each glyph row byte, 8 pixel bytes in memory order: 0xFF where a bit is
// set (bit 7 is the leftmost pixel, the lowest address).
constexpr std::array<std::uint64_t, 256> MakeGlyphRowMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::array<std::uint8_t, 8> bytes{};
    for (int x = 0; x < 8; ++x) bytes[std::size_t(x)] = (bits & (0x80 >> x)) ? 0xFF : 0;
    // bit_cast keeps the bytes in memory order, so the leftmost pixel comes first on either byte
    // order. Bits 0x81 set the first and last bytes.
    masks[std::size_t(bits)] = std::bit_cast<std::uint64_t>(bytes);
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = MakeGlyphRowMasks();

// The glyph of a character in two colours over a cell's pixels (8 wide,
// height_px high, the top left at out), one 8-pixel store per glyph row.
void DrawGlyph(const Font& f, std::uint8_t ch, int fg, int bg, int height_px, std::uint8_t* out) {
  const std::uint8_t* glyph = f.glyph(ch);
  const std::uint64_t bg_bytes = std::uint8_t(bg) * kEachByte;
  // XOR with flip turns background into foreground, and the mask chooses where: with fg 7 and bg
  // 1, flip is 6 and 1 ^ 6 = 7.
  const std::uint64_t flip = (std::uint8_t(fg) * kEachByte) ^ bg_bytes;
  const int stride = f.bytes_per_row(), glyph_rows = std::min(height_px, f.height_px());
  int y = 0;
  for (; y < glyph_rows; ++y, out += Screen::kWidth, glyph += stride) {
    const std::uint64_t pixels = bg_bytes ^ (kGlyphRowMasks[*glyph] & flip);
    std::memcpy(out, &pixels, sizeof pixels);
  }
  // Cell rows below a shorter glyph are filled with background, so nothing older shows through.
  for (; y < height_px; ++y, out += Screen::kWidth) std::memcpy(out, &bg_bytes, sizeof bg_bytes);
}

// Index of a 1-based cell in a page's cell store, or -1 outside the grid.
int CellIndex(int row, int col, int lines) {
  if (row < 1 || row > lines || col < 1 || col > Screen::kColumns) return -1;
  return (row - 1) * Screen::kColumns + (col - 1);
}
}  // namespace

Screen::Screen(std::shared_ptr<const Font> font14, std::shared_ptr<const Font> font8, ScreenCaps caps)
    : font14_(std::move(font14)), font8_(std::move(font8)), caps_(caps) {
  // Pixels and cells are sized for the tallest mode and the most lines at once, so changing modes
  // needs no resizing.
  for (auto& page : pages_) page.assign(std::size_t(kWidth) * kMaxHeight, 0);
  for (auto& page_cells : cells_) page_cells.assign(std::size_t(kColumns) * kMaxLines, Cell{});
  // Mode 2 is accepted whatever the caps say, so a screen always starts in a working mode.
  if (!screen_mode(9) && !screen_mode(8)) screen_mode(2);
}

// --- modes and pages ---

bool Screen::screen_mode(int mode) {
  const bool offered = (mode == 9 && caps_.mode9) || (mode == 8 && caps_.mode8) || mode == 2;
  if (!offered) return false;
  mode_ = mode;
  height_ = mode == 9 ? kMaxHeight : 200;
  lines_ = 25;
  active_ = visible_ = 0;
  fg_ = 7;
  bg_ = 0;
  pen_x_ = kWidth / 2;
  pen_y_ = height_ / 2;
  // Comes after the new colours are set, since the blank cells take fg_.
  reset_pages();
  return true;
}

bool Screen::set_text_lines(int lines) {
  if (lines != 25 && !(lines == 43 && mode_ == 9 && caps_.lines43)) return false;
  lines_ = lines;
  reset_pages();
  return true;
}

// Both pages black with blank cells, the cursor home.
void Screen::reset_pages() {
  for (auto& page : pages_) std::fill(page.begin(), page.end(), 0);
  for (auto& page_cells : cells_) std::fill(page_cells.begin(), page_cells.end(), Cell{' ', std::uint8_t(fg_), 0});
  // Pending rows must be forgotten here: their range was recorded for the old row height and the
  // old text.
  pending_ = {};
  row_ = col_ = 1;
  wrap_pending_ = false;
  ++generation_;
}

bool Screen::set_pages(int active, int visible) {
  const auto exists = [&](int page) { return page == 0 || (page == 1 && caps_.page1); };
  // Both pages are checked before either is changed, so a refusal leaves the screen as it was.
  if (!exists(active) || !exists(visible)) return false;
  active_ = active;
  if (visible_ != visible) ++generation_;
  visible_ = visible;
  return true;
}

const std::uint8_t* Screen::page_pixels(int page) const {
  if (page != 0 && !(page == 1 && caps_.page1)) return nullptr;
  draw_pending(page);
  return pages_[page].data();
}

std::uint8_t* Screen::active_pixels() {
  ++generation_;  // the caller is about to draw into it
  // Earlier text goes into the pixels first, so the caller's drawing lands on top of it instead of
  // being covered later. Text printed after this call is not in the pixels until something draws
  // it.
  draw_pending(active_);
  return pages_[active_].data();
}

void Screen::copy_page(int from, int to) {
  // page_pixels serves as the test that a page exists and also draws its pending text, so the
  // cells copied below are no longer pending.
  if (!page_pixels(from) || !page_pixels(to) || from == to) return;
  pages_[to] = pages_[from];
  cells_[to] = cells_[from];
  pending_[std::size_t(to)] = {};
  ++generation_;
}

std::vector<std::uint32_t> Screen::visible_rgb() const {
  draw_pending(visible_);
  const auto& page = pages_[visible_];
  std::vector<std::uint32_t> rgb(std::size_t(kWidth) * height_);
  // The mask keeps the index within the 16 palette entries.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = kEgaPalette[page[i] & 15];
  return rgb;
}

// --- text ---

const Font* Screen::font() const { return row_px() == 14 ? font14_.get() : font8_.get(); }

Screen::Cell* Screen::cell(int row, int col) {
  const int at = CellIndex(row, col, lines_);
  return at < 0 ? nullptr : &cells()[std::size_t(at)];
}

const Screen::Cell* Screen::cell(int row, int col) const {
  const int at = CellIndex(row, col, lines_);
  return at < 0 ? nullptr : &cells()[std::size_t(at)];
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, lines_);
  col_ = std::clamp(col, 1, kColumns);
  wrap_pending_ = false;
}

void Screen::color(int fg, int bg) {
  // Numbers wrap at 16, so 17 becomes 1. Cells already written keep their colours.
  fg_ = fg & 15;
  bg_ = bg & 15;
}

namespace {

// n cells get the characters of from in the colours of like; the two never
// overlap, which lets the compiler write many cells at once.
template <typename CellType>
void FillCells(CellType* __restrict out, const char* __restrict from, std::size_t n, CellType like) {
  for (std::size_t k = 0; k < n; ++k) {
    out[k] = like;
    out[k].ch = static_cast<std::uint8_t>(from[k]);
  }
}

}  // namespace

// Writes a run of characters at a time. A line end moves to the next row, and text that fills a
// row sets wrap_pending_ instead of moving at once.
void Screen::print(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto ch = static_cast<std::uint8_t>(text[i]);
    if (ch == '\r' || ch == '\n') {
      newline();
      // CR LF counts as one line end; a CR or LF alone counts as one too.
      i += ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    // The glyphs up to the line's end or the row's last column, cell by cell.
    if (wrap_pending_) newline();
    Cell* row_cells = &cells()[std::size_t((row_ - 1) * kColumns)];
    mark_pending(row_);
    ++generation_;
    const auto fg = std::uint8_t(fg_), bg = std::uint8_t(bg_);
    // Written from locals: a cell store may alias the screen's own members.
    Cell* out = row_cells + (col_ - 1);
    const std::size_t room = std::size_t(kColumns - col_ + 1);
    const std::size_t most = std::min(text.size() - i, room);
    const char* from = text.data() + i;
    std::size_t n = most;
    // The second search covers only what the first left, so n ends at the nearer line end. For
    // "ab", LF, "cd", CR the CR cuts n to 5 and the LF then cuts it to 2.
    for (const char end : {'\r', '\n'}) {
      if (const void* at = std::memchr(from, end, n)) n = std::size_t(static_cast<const char*>(at) - from);
    }
    FillCells(out, from, n, Cell{' ', fg, bg, true});
    i += n;
    // The cursor stays in the last column, because col_ must not pass kColumns.
    if (n == room) {
      col_ = kColumns;
      wrap_pending_ = true;
    } else {
      col_ += int(n);
    }
  }
}

// Stores whatever byte it is given, so CR and LF become glyphs here, not line ends.
void Screen::put_char(std::uint8_t ch) {
  if (wrap_pending_) newline();
  cells()[std::size_t((row_ - 1) * kColumns + (col_ - 1))] = Cell{ch, std::uint8_t(fg_), std::uint8_t(bg_), true};
  mark_pending(row_);
  ++generation_;
  if (col_ < kColumns) {
    ++col_;
  } else {
    wrap_pending_ = true;
  }
}

void Screen::newline() {
  wrap_pending_ = false;
  col_ = 1;
  if (row_ < lines_) {
    ++row_;
  } else {
    // On the last row the cursor stays where it is and the text moves instead.
    scroll_up();
  }
}

// Narrowed to float first, so the text has single-precision digits.
void Screen::print_number(double value) { print(textutil::PrintText(static_cast<float>(value))); }

// Blanks from the cursor up to (not including) column col of the current row.
void Screen::spaces_to(int col) {
  while (col_ < col && !wrap_pending_) put_char(' ');
}

void Screen::next_zone() {
  // A pending wrap counts as one column past the edge, which is beyond the last zone and so leads
  // to a new line.
  const int next = wrap_pending_ ? kColumns + 1 : (col_ - 1) / kZoneWidth * kZoneWidth + kZoneWidth + 1;
  if (next > kLastZoneCol) {
    newline();
    return;
  }
  spaces_to(next);
}

void Screen::tab(int col) {
  col = std::clamp(col, 1, kColumns);
  const int at = wrap_pending_ ? kColumns + 1 : col_;
  // A column left of the cursor is reached on the next row; the cursor's own column needs no
  // blanks.
  if (col < at) newline();
  spaces_to(col);
}

void Screen::cls() {
  std::fill_n(pages_[active_].begin(), std::size_t(kWidth) * height_, std::uint8_t(colour_of(bg_)));
  std::fill(cells().begin(), cells().end(), Cell{' ', std::uint8_t(fg_), std::uint8_t(bg_)});
  // The old text is gone, so it must not be drawn over the cleared page.
  pending_[std::size_t(active_)] = {};
  row_ = col_ = 1;
  wrap_pending_ = false;
  ++generation_;
}

// Pixels and cells of the text rows move up one row; the last row is blank.
void Screen::scroll_up() {
  // The pixels are about to move, so text still waiting must be in them first; the cells then move
  // with no pending marks.
  draw_pending(active_);
  const std::size_t row_bytes = std::size_t(row_px()) * kWidth;
  // Only the text rows scroll; pixel lines below them, if any, stay put.
  const std::size_t area_bytes = row_bytes * std::size_t(lines_);
  std::uint8_t* pixels = pages_[active_].data();
  // Source and target overlap, which memmove allows.
  std::memmove(pixels, pixels + row_bytes, area_bytes - row_bytes);
  std::fill_n(pixels + area_bytes - row_bytes, row_bytes, std::uint8_t(colour_of(bg_)));
  auto& c = cells();
  std::copy(c.begin() + kColumns, c.begin() + std::ptrdiff_t(kColumns) * lines_, c.begin());
  std::fill_n(c.begin() + std::ptrdiff_t(kColumns) * (lines_ - 1), kColumns,
              Cell{' ', std::uint8_t(fg_), std::uint8_t(bg_)});
  ++generation_;
}

void Screen::mark_pending(int row) {
  PendingRows& rows = pending_[std::size_t(active_)];
  // One range covers all waiting rows: text on rows 3 and 10 gives 3..10, and draw_pending passes
  // over the cells between that are not marked.
  rows.first = std::min(rows.first, row);
  rows.last = std::max(rows.last, row);
  // Pixel lines count from 0 and end_px is exclusive: with 14-pixel rows, text rows 3..4 give 28
  // and 56.
  rows.top_px = (rows.first - 1) * row_px();
  rows.end_px = rows.last * row_px();
}

// Callable from const readers, though it changes the pixels and the cells' marks. It uses the
// current row height, so changes of mode or line count must clear the pending rows.
void Screen::draw_pending(int page) const {
  PendingRows& rows = pending_[std::size_t(page)];
  // first above last is the empty range, the state that the reset at the end restores.
  if (rows.first > rows.last) return;
  Cell* cells = cells_[std::size_t(page)].data();
  const Font* f = font();
  const int height = row_px();
  for (int row = rows.first; row <= rows.last; ++row) {
    Cell* row_cells = cells + (row - 1) * kColumns;
    std::uint8_t* row_pixels = pages_[std::size_t(page)].data() + std::size_t((row - 1) * height) * kWidth;
    for (int col = 0; col < kColumns; ++col) {
      Cell& c = row_cells[col];
      if (!c.pending) continue;
      c.pending = false;
      if (f) DrawGlyph(*f, c.ch, colour_of(c.fg), colour_of(c.bg), height, row_pixels + col * kCellWidthPx);
    }
  }
  rows = {};
}

std::string Screen::text_at(int row, int col, int length) const {
  std::string text;
  // Summed as long long so that a huge length cannot overflow. Columns left of 1 use up length
  // without giving characters: col -1 with length 4 returns columns 1 and 2.
  const long long last_col = std::min<long long>(kColumns, static_cast<long long>(col) + length - 1);
  for (int c = std::max(col, 1); c <= last_col; ++c) {
    const Cell* at = cell(row, c);
    // A row outside the grid stops at once and gives "".
    if (!at) break;
    text.push_back(static_cast<char>(at->ch));
  }
  return text;
}

int Screen::cell_fg(int row, int col) const {
  const Cell* c = cell(row, col);
  // -1 cannot be mistaken for a colour, since stored colours are 0..15.
  return c ? c->fg : -1;
}

int Screen::cell_bg(int row, int col) const {
  const Cell* c = cell(row, col);
  return c ? c->bg : -1;
}

}  // namespace platform
