#include "kivu/decode/dx_messages.h"

#include <algorithm>
#include <string>

#include "shared/text/basic.h"

namespace kivu::dx {
namespace {

// The slots the list holds: at most kMaxDxMsgs, fewer when the span is shorter.
int Capacity(std::span<MsgLine> list) { return std::max(0, std::min(kMaxDxMsgs, static_cast<int>(list.size()) - 1)); }
int Last(std::span<MsgLine> list, int count) { return std::max(0, std::min(count, Capacity(list))); }

}  // namespace

bool IsDxMsgLine(std::string_view line, int offset) {
  using textutil::Mid;
  return Mid(line, offset + 37, 1) == "-" && Mid(line, offset + 23, 2) == "  " && Mid(line, offset + 46, 2) == "Z ";
}

DxMsgStored AddDxMsgLine(std::span<MsgLine> list, int& count, std::string_view line, int offset) {
  const MsgLine text(textutil::Mid(line, offset + 1));
  count = Last(list, count);
  for (int i = 1; i <= count; ++i) {
    if (list[static_cast<std::size_t>(i)] == text) return DxMsgStored::kAlreadyThere;
  }
  const int capacity = Capacity(list);
  if (capacity == 0) return DxMsgStored::kAlreadyThere;
  DxMsgStored stored = DxMsgStored::kAdded;
  if (count == capacity) {
    std::move(list.begin() + 2, list.begin() + capacity + 1, list.begin() + 1);
    --count;
    stored = DxMsgStored::kAddedOldestDropped;
  }
  list[static_cast<std::size_t>(++count)] = text;
  return stored;
}

void OrderDxMsgs(std::span<MsgLine> list, int count) {
  const int last = Last(list, count);
  // The slots' exchange sort gives the same order as any sort into descending text.
  std::sort(list.begin() + 1, list.begin() + last + 1,
            [](const MsgLine& a, const MsgLine& b) { return a.view() > b.view(); });
}

}  // namespace kivu::dx
