#pragma once
// The help menu and the text-file viewer that shows the help files and the
// files of the README directory a page at a time.
#include <string>

namespace kivu {

struct Station;

inline constexpr int kViewerPageLines = 23;       // text lines on one page
inline constexpr double kViewerIdleLimit_s = 75;  // the viewer ends this long after the last key
inline constexpr const char* kViewerNote =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ";
inline constexpr const char* kHelpPrompt = "HELPs:  Digi,  Files,  Help,  NEW,  Symbols";

// The name the viewer opens: ".TXT" added when there is no "." among its last
// four characters, and dir ("\SYSTEM" or "\README") in front unless the name
// starts with "\".
std::string ViewerFileName(const std::string& name, const std::string& dir);

// How the viewer ended: its last page is on screen, or the operator (Q, or
// 75 s without a key) or a missing file ended it earlier.
enum class ViewerEnd { kLastPage, kClosed };

// Shows a text file (a complete DOS name such as "\SYSTEM\UNPROTO.sys"):
// 23 lines to a page; PgDn, Enter or the space bar turn the page, Down adds
// one line, Q ends; the end of the file or 75 s without a key end it too.
// A file that cannot be read goes to the error handler and nothing else is
// shown.
ViewerEnd ShowTextFile(Station& st, const std::string& dos_name);

// Keeps the viewer's last page up until a key (which is taken, so that the
// "Q" of "Q to QUIT" cannot reach the command loop) or 75 s without one.
void HoldLastPage(Station& st);

// Keys "?" and F1: the HELPs menu.
void ShowHelp(Station& st);

}  // namespace kivu
