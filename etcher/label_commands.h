#pragma once
// The LABELS menu: the label nearest the cursor is selected as it opens; add,
// kill, move, new range, labels on/off and show-all.
#include "etcher/editor.h"

namespace etcher {

inline constexpr const char* kLabelsMenu =
    "LABEL COMMANDS:  Add,  Import,  Kill,  Move,  NewRange,  On/Off,  Show-all";

void LabelsMenu(Editor& ed);
// The ENTER that ends a label move: the selected label goes to the cursor.
void FinishLabelMove(Editor& ed);

}  // namespace etcher
