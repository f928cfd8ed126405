// The two text-label routines of the map: call signs beside station symbols
// and map labels, which may carry a symbol of their own.
#include <string>

#include "kivu/model/station.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/symbols.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// A digit, or a letter counted from "A" = 10; kept to the 16 colours.
int ColourCharacter(char c) {
  const int code = static_cast<unsigned char>(c);
  const int value = c >= '0' && c <= '9' ? code - '0' : code - 55;
  return value >= 0 ? value & 15 : 15;
}

}  // namespace

void docalls(Station& st, float x_px, float y_px, const std::string& code, float age_h, char marker,
             const std::string& label, int colour) {
  st.errors.TraceText = "indocalls";
  const float row_px = st.screen.RowPixels;
  if (!(x_px > 8 && x_px < 616 && y_px > row_px && y_px < row_px * static_cast<float>(st.screen.Lines - 1))) return;
  if (code == "/ " || code == "\\ ") return;
  if (st.keys.LastKey == "J" && age_h > 2) return;
  if (st.keys.LastKey == "*" && marker != 'S') return;
  const std::string text = textutil::Left(textutil::Rtrim(label), textutil::Cint((616 - x_px) / 8));
  platform::Screen& s = *st.platform.screen;
  s.locate(textutil::Cint((y_px + 1) / row_px), textutil::Cint(x_px / 8 + 3));
  const int text_colour = s.foreground();
  s.color(colour);
  s.print(text);
  s.color(text_colour);  // the station's colour is for its own label only
}

void dolabels(Station& st, float x_px, float y_px, const std::string& label, float row_offset) {
  st.errors.TraceText = "in dolabels";
  std::string text = label;
  std::string code;
  char colour_char = ' ';
  if (textutil::Left(label, 1) == "$" && label.size() >= 3) {
    code = "/" + textutil::Mid(label, 2, 1);
    colour_char = label[2];
    text = textutil::Mid(label, 4);
  } else if (textutil::Left(label, 1) == "#" && label.size() >= 4) {
    code = textutil::Mid(label, 2, 2);
    colour_char = label[3];
    text = textutil::Mid(label, 5);
  }
  if (!code.empty()) DrawSymbol(st, code, 0, 0, textutil::Cint(x_px), textutil::Cint(y_px), ColourCharacter(colour_char), 0);
  const float row_px = st.screen.RowPixels;
  const auto length = static_cast<float>(text.size());
  if (!(y_px > 2 * row_px && y_px < row_px * static_cast<float>(st.screen.Lines - 1))) return;
  if (!(x_px > length * 8 + 8 && x_px < 632)) return;
  platform::Screen& s = *st.platform.screen;
  s.locate(textutil::Cint(y_px / row_px - row_offset), textutil::Cint(x_px / 8 - length));
  s.print(text);
}

}  // namespace kivu
