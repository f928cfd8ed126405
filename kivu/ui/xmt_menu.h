#pragma once
// The operator's XMT menu: one kind of transmission forced at once.
namespace kivu {

struct Station;

// "XMT WHICH": the key names the kind; refused, with a note on the bottom
// row, when the last forced transmission was at most 8 whole seconds ago.
void XmtMenu(Station& st);

}  // namespace kivu
