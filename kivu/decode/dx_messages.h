#pragma once
// The node's message list, as a DX-cluster node prints it to a user who asks:
//
//   1234   1453 ALL          K1ABC       22-Dec 1530Z Contest rules
//   |                    ||            |         |
//   1                    23-24 blank   37 "-"    46-47 "Z "
// Such lines are kept once each (80 characters) in DigiList, slots 1..count,
// at most 94; the 95th distinct line pushes out the oldest.
#include <span>
#include <string_view>

#include "shared/text/record.h"

namespace kivu::dx {

inline constexpr int kMaxDxMsgs = 94;
using MsgLine = textutil::Record<80>;

// True when the text from offset + 1 on is a message-list line: "-" at
// offset + 37, blanks at offset + 23 and 24, "Z " at offset + 46 and 47.
bool IsDxMsgLine(std::string_view line, int offset);

enum class DxMsgStored { kAlreadyThere, kAdded, kAddedOldestDropped };
// The 80 characters from offset + 1 stored in list slots 1..count unless one
// of them holds them already.  list has room for slots 0..kMaxDxMsgs at least.
DxMsgStored AddDxMsgLine(std::span<MsgLine> list, int& count, std::string_view line, int offset);

// Slots 1..count into descending text order (the newest message first).
void OrderDxMsgs(std::span<MsgLine> list, int count);

}  // namespace kivu::dx
