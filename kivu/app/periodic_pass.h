#pragma once
// The timed work of the station, run by the main loop every 4.5 s plus a
// random fraction of a second, and after a GPS burst.
#include <string>

namespace kivu {

struct Station;

void PeriodicPass(Station& st);

// The channel load in percent: each packet counts as 2 s of channel time.
int ChannelLoadPercent(int lines, float seconds);
// Meteor-scatter sector of a clock time: 1 for seconds 00-14, 2 for 15-29, 3, 4.
int MeteorSector(float timer_s);
// The text a meteor-scatter burst sends.
std::string MeteorText(const Station& st);

}  // namespace kivu
