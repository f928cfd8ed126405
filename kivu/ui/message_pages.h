#pragma once
// The message and bulletin pages.
namespace kivu {

struct Station;

// The "MSGS" page: heading and help lines when it is not on screen (or
// redraw is set), then the outgoing and incoming lines anchored to the bottom.
void ShowMessagesPage(Station& st, bool redraw);
// The "BLTNS" page; showing it clears the new-bulletin flag.
void ShowBulletinsPage(Station& st);

}  // namespace kivu
