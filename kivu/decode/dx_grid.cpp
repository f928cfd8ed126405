#include "kivu/decode/dx_grid.h"

// The locator arithmetic is the grid reports' own.
#include "kivu/decode/position.h"
#include "shared/text/basic.h"

namespace kivu::dx {

SpotGridFix SpotGridPosition(std::string_view source, std::string_view call) {
  SpotGridFix result;
  const GridFix fix = GridToDegrees(source, call);
  if (!fix.valid) return result;
  // Less precise than the fix: the last minutes digit blank for six
  // characters, no decimals of minutes for four.
  std::string text = DegreesToText(fix.lat_deg, fix.lon_deg);
  if (fix.six_characters) {
    text[6] = ' ';
    text[16] = ' ';
  } else {
    text.replace(4, 3, ".  ");
    text.replace(14, 3, ".  ");
  }
  result.valid = true;
  result.symbol = fix.six_characters ? 'G' : 'q';
  result.position = text;
  result.morse = textutil::Mid(source, 2, 4);
  return result;
}

}  // namespace kivu::dx
