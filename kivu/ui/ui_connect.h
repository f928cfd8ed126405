#pragma once
// The screen layer behind the station's UiPort.
namespace kivu {

struct Station;

// Connects the station to the screen: from here on the station layer's
// redraws and prompts reach the pages, the map and the prompts of kivu/ui.
void ConnectUi(Station& st);

}  // namespace kivu
