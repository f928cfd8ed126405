#pragma once
// Start-up: the station's screen, configuration, map and ports, in the order
// the program has always set them up, before the main loop takes over.

namespace kivu {

struct Station;

void StartUp(Station& st);

}  // namespace kivu
