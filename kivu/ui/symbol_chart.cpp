// The chart of both symbol tables, from the help menu.
#include <cmath>
#include <string>
#include <string_view>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/ui/symbols.h"

namespace kivu {

namespace {

constexpr std::string_view kOverlaid = "#&>0Ansuv^";
constexpr int kChartColour = 14;
constexpr int kEntryWidth_px = 72;
constexpr int kLastEntryStart_px = 590;
constexpr int kRowStep_px = 28;
constexpr int kColumnsPerEntry = 9;
constexpr int kSampleLeft_px = 21;  // the primary sample's centre from the entry's left edge
constexpr int kSampleTop_px = 8;    // and below its text row's top

// The right-hand sample: the alternate symbol, with an overlay "3" where it
// takes one.  The area symbol is shown as a small filled circle.
void DrawAlternateSample(Station& st, char symbol, int x_px, int y_px) {
  if (symbol == 'l') {
    DrawSymbol(st, "\\l", static_cast<float>(y_px), static_cast<float>(x_px + 6), x_px, y_px, 10 * kChartColour + 5, 0);
    return;
  }
  const char table = kOverlaid.find(symbol) != std::string_view::npos ? '3' : '\\';
  DrawSymbol(st, std::string{table, symbol}, 0, 0, x_px, y_px, kChartColour, 0);
}

// Both samples of one character, centred on (x_px, y_px) for the primary.
void DrawSamples(Station& st, char symbol, int x_px, int y_px) {
  const int shift = symbol == 'l' ? 8 : 0;
  DrawSymbol(st, std::string{'/', symbol}, 0, 0, x_px + shift, y_px + shift, kChartColour, 0);
  DrawAlternateSample(st, symbol, x_px + shift + 20, y_px + shift);
}

// The samples of one entry, kept inside the entry's cell (one entry wide, one
// chart row high, around the samples).  Some glyphs grow with the view range
// ("G" and "q" box a grid square or a field, "d" is a circle of the range)
// and would otherwise cross the other entries and the texts.
void DrawEntry(Station& st, char symbol, int x_px, int y_px, float row_step_px) {
  platform::Screen& s = *st.platform.screen;
  const int half_row_px = static_cast<int>(std::lround(row_step_px / 2));
  const platform::Block chart = s.get_block(0, 0, platform::Screen::kWidth - 1, s.height_px() - 1);
  DrawSamples(st, symbol, x_px, y_px);
  const int left_px = x_px - kSampleLeft_px;
  const platform::Block cell =
      s.get_block(left_px, y_px - half_row_px, left_px + kEntryWidth_px - 1, y_px + half_row_px - 1);
  s.put_block(0, 0, chart);
  s.put_block(cell.x_px, cell.y_px, cell);
}

}  // namespace

void ShowSymbolChart(Station& st) {
  platform::Screen& s = *st.platform.screen;
  ClearScreen(st);
  st.screen.CurrentPage = Page::kOther;  // not the map: no station is plotted over the chart
  const int o = st.symbols.ChartOffset_px;
  st.symbols.ChartOffset_px = 1 - o;
  const float v = st.screen.YScale;
  const float row_px = st.screen.RowPixels > 0 ? st.screen.RowPixels : 14;
  int h = 0;
  float r = 0;
  float text_row = 2;
  int text_col = 1;
  for (int c = 32; c <= 125; ++c) {
    const char symbol = static_cast<char>(c);
    const int x = kSampleLeft_px + o + h;
    const int y = static_cast<int>(std::lround(14 * v + kSampleTop_px + o + r));
    DrawEntry(st, symbol, x, y, kRowStep_px * v);
    s.locate(static_cast<int>(std::lround(text_row)), text_col);
    s.print(std::string(1, symbol));
    h += kEntryWidth_px;
    text_col += kColumnsPerEntry;
    if (h > kLastEntryStart_px) {
      h = 0;
      r += kRowStep_px * v;
      text_row += kRowStep_px / row_px;
      text_col = 1;
    }
  }
  s.locate(static_cast<int>(std::lround(0.88f * static_cast<float>(st.screen.Lines))), 37);
  s.print("Table [/] for left one, Table [\\] for right");
}

}  // namespace kivu
