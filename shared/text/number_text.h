#pragma once
// The single-precision number text the programs print and write to files: at
// most 7 significant digits, shortest form without trailing zeros, no zero
// before the point of a value below 1 (".5"), exponent form ("1E-05",
// "1.234568E+07") only where the fixed form cannot show the value.
#include <string>

namespace textutil {

// The bare text: "-" for a negative value, nothing in front otherwise.
std::string NumberText(float value);
// As STR$ gives it: a leading blank for a value that is not negative.
std::string StrText(float value);
// As PRINT shows a number: StrText followed by one blank.
std::string PrintText(float value);

}  // namespace textutil
