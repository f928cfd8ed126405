#pragma once
// The operator's status entry.
namespace kivu {

struct Station;

// "Enter your STATUS text (or NONE)": the answer becomes the own status
// ("NONE" a single blank), sent at once and then on the growing interval;
// an empty answer keeps the status there is.
void EnterStatus(Station& st);

}  // namespace kivu
