#pragma once
// The hexadecimal fields of a weather station's record (an Ultimeter writes
// its values as hex digits), read by the record decoder and by the check of
// a relayed record alike.
#include <optional>
#include <string_view>

namespace kivu {

// The value of the count hex digits (either case) from the 1-based pos of
// record; absent when the field does not lie wholly inside the record or any
// byte of it is not a hex digit (a station writes "----" for a value it lacks).
std::optional<int> WeatherHexField(std::string_view record, int pos, int count);

}  // namespace kivu
