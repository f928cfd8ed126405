/*
 * Turns the operator's answer into a file import, testing for a given-up question first so that it
 * cannot pass for the empty answer that loads the default file.
 */
#include "kivu/ui/nws_dialog.h"

#include <string>

#include "kivu/decode/nws_data.h"
#include "kivu/station/nws_import.h"
#include "kivu/ui/prompts.h"

namespace kivu {

void ImportNws(Station& st) {
  const LineAnswer answer = AskLine(st, dx::kNwsPrompt);
  if (answer.given_up) return;
  ImportNwsFile(st, answer.text.empty() ? std::string(dx::kNwsDefaultFile) : answer.text);
}

}  // namespace kivu
