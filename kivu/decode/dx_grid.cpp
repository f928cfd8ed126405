#include "kivu/decode/dx_grid.h"

// The locator arithmetic is the grid reports' own.
#include "kivu/decode/position.h"
#include "shared/text/basic.h"

namespace kivu::dx {

SpotGridFix SpotGridPosition(std::string_view source, std::string_view call) {
  SpotGridFix result;
  const GridFix fix = GridToDegrees(source, call);
  if (!fix.valid) return result;
  result.valid = true;
  result.symbol = fix.six_characters ? 'G' : 'q';
  result.position = ReducedText(fix);
  result.morse = textutil::Mid(source, 2, 4);
  return result;
}

}  // namespace kivu::dx
