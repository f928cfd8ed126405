/*
 * Answers an unavailable command with a message that names it.
 */
#include "etcher/not_yet_built.h"

#include "etcher/screen_rows.h"

namespace etcher {

void CommandNotBuilt(Editor& ed, const std::string& what) {
  ShowMessage(ed, kKeyRow, what + ": not available yet", 12);
}

}  // namespace etcher
