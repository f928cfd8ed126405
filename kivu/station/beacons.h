#pragma once
// The own status and position beacons, their timers and the interval law
// that spreads them out after every transmission.
#include <string>

namespace kivu {

struct Station;

// A beacon's new interval and the clock time it is next due.
struct NextDue {
  float period_s = 0;
  float due_s = 0;
};

// The interval law: period × factor + 2, held to the limit (600 s per item
// of the path, at most max_secs, times limit_factor) when limit_on; due at
// now_s plus the new period.
NextDue NextTime(float period_s, float factor, float limit_factor, bool limit_on, const std::string& path,
                 float max_secs, float now_s);

// The items of a digipeater path: commas before the first "/" (or in the
// whole path) plus one; an empty path counts 1.
int PathItemCount(const std::string& path);

// Each sends when its timer has passed or ForceXmt is "X"; neither sends in
// slave mode.
void StatusBeacon(Station& st);
void PositionBeacon(Station& st);

// text becomes the own status record, stamped now; it is sent at once and
// then on the growing interval.
void SetOwnStatus(Station& st, const std::string& text);

// The first status beacon 8 s and the first position beacon 2 s from now.
void StartTxClocks(Station& st);
// Both beacons get interval_s, next due interval_s from now.
void SetBeaconIntervals(Station& st, float interval_s);
void BringPositionBeaconForward(Station& st, float due_s);  // the own position beacon due at due_s
void BringStatusBeaconForward(Station& st, float due_s);    // the own status beacon due at due_s

}  // namespace kivu
