#pragma once
// A DX spot's grid locator as the spotted station's position.
//
//   "[FN42] /"  four characters: the square, no decimals of minutes, symbol "q"
//   "[FN42ab]"  six characters: the sub-square, the last minutes digit blank, symbol "G"
// The call spreads the stations of one square around it, as for any grid
// report; a locator of bad characters is no position.
#include <string>
#include <string_view>

namespace kivu::dx {

struct SpotGridFix {
  bool valid = false;
  char symbol = 'c';      // 'q' four characters, 'G' six, 'c' no position
  std::string position;   // 18 characters, "" when not valid
  std::string morse;      // the locator's four characters, for the Morse echo
};

// source is "[" + locator + "] /" or "[" + locator + "]" (8 characters);
// call is the spotted call.
SpotGridFix SpotGridPosition(std::string_view source, std::string_view call);

}  // namespace kivu::dx
