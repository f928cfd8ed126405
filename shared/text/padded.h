#pragma once
// Texts held to a fixed width, as the records and the message lines hold them.
#include <string>
#include <string_view>

namespace textutil {

// The text cut or blank-padded to exactly width characters (none for a
// width below 1).
std::string Padded(std::string_view text, int width);

// A call sign (or a message's addressee) as the message lines and the first
// columns of a record hold it: cut or blank-padded to 9.
std::string Call9(std::string_view call);

}  // namespace textutil
