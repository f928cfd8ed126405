// The text-file viewer and the HELPs menu.
#include "kivu/ui/help_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/symbols.h"
#include "kivu/ui/map_legends.h"
#include "kivu/ui/digipath_dialogs.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

constexpr int kViewerNoteColour = 11;

// The next key, "" once kViewerIdleLimit_s pass without one.
std::string ViewerKey(Station& st) {
  // The wait starts anew with each call, so a key without a meaning also puts off the idle limit.
  const double start_s = st.platform.clock.elapsed();
  for (;;) {
    std::string key = st.platform.keyboard->inkey();
    if (!key.empty()) return key;
    if (st.platform.clock.elapsed() - start_s >= kViewerIdleLimit_s) return "";
    st.platform.idle();
  }
}

// Lines first .. first + 22 on text rows 1..23.
void ShowPage(Station& st, const std::vector<std::string>& lines, std::size_t first) {
  platform::Screen& s = *st.platform.screen;
  for (int row = 1; row <= kViewerPageLines; ++row) {
    const std::size_t at = first + static_cast<std::size_t>(row - 1);
    s.locate(row, 1);
    // Blanking the row first removes what a longer line of the previous page, or the loading
    // message, left there.
    s.print(textutil::Space(80));
    s.locate(row, 1);
    if (at < lines.size()) s.print(textutil::Left(lines[at], 80));
  }
}

// How far a key moves the page; 0 ends the viewer.
std::size_t Step(const std::string& key) {
  if (key == keys::Extended(keys::kPgDn) || key == "\r" || key == " ") return kViewerPageLines;
  if (key == keys::Extended(keys::kDown)) return 1;
  // An empty key means that ViewerKey gave up waiting, which ends the viewer just as Q does.
  if (key == "q" || key == "Q" || key.empty()) return 0;
  return std::string::npos;  // any other key: stay
}

// Returns as soon as the last page is drawn, without waiting, so that the caller can print over it
// or hold it. With 60 lines and PgDn, first goes 0, 23, 46 and stops, as 46 + 23 >= 60. An empty
// file gives one blank page and kLastPage.
ViewerEnd PageThrough(Station& st, const std::vector<std::string>& lines) {
  std::size_t first = 0;
  for (;;) {
    ShowPage(st, lines, first);
    if (first + kViewerPageLines >= lines.size()) return ViewerEnd::kLastPage;
    std::size_t step = std::string::npos;
    while (step == std::string::npos) step = Step(ViewerKey(st));
    if (step == 0) return ViewerEnd::kClosed;
    first += step;
  }
}

// A help text stays on screen until it is read.
void ShowHelpFile(Station& st, const std::string& dos_name) {
  // After Q, a timeout or a read error there is no last page to hold.
  if (ShowTextFile(st, dos_name) == ViewerEnd::kLastPage) HoldLastPage(st);
}

void DigiHelp(Station& st) {
  st.screen.CurrentPage = Page::kVia;
  // The result is ignored and no key is awaited, so PathDialog follows the last page at once.
  ShowTextFile(st, "\\SYSTEM\\UNPROTO.sys");
  PathDialog(st);
}

void FilesHelp(Station& st) {
  ClearScreen(st);
  platform::Screen& s = *st.platform.screen;
  s.print_line("The following TXT files are available in the KIVU\\README directory.  You may");
  s.print_line("select any of these files to review and use the PageDOWN and the DOWN arrow");
  s.print_line("keys to scan through the file.  Although you can scan forward at will, you");
  s.print_line("cannot scan backward but one full page.");
  for (const std::string& line : st.platform.files->listing_lines("README\\*.*")) s.print_line(line);
  const LineAnswer name = AskLine(st, "Enter filename (or END)");
  if (name.text.empty() || name.text == "END") return;
  // NOTES becomes \README\NOTES.TXT here. ShowTextFile runs ViewerFileName again, which then
  // changes nothing, as the leading backslash and the extension are there.
  ShowHelpFile(st, ViewerFileName(name.text, "\\README"));
}

// The memory still free for the program, kilobytes.
float FreeMemory_kb() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long page_bytes = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_bytes <= 0) return 0;
  return static_cast<float>(pages / 1024 * page_bytes / 1024);
}

void MainHelp(Station& st) {
  st.screen.CurrentPage = Page::kHelp;
  // The result is kept for the end, because the extra texts below must be on the screen before
  // HoldLastPage starts to wait.
  const ViewerEnd end = ShowTextFile(st, "\\SYSTEM\\KIVUHLP.sys");
  platform::Screen& s = *st.platform.screen;
  s.locate(1, 52);
  s.print(" Memory:" + textutil::StrText(FreeMemory_kb()) + "K");
  if (st.settings.DxClusterMode) {
    s.locate(4, 2);
    s.print("A - ALL DX spots");
    s.locate(6, 2);
    s.print("D - DX Message List");
    s.locate(16, 44);
    s.print("alt-F Filter DX spots");
  }
  if (end == ViewerEnd::kLastPage) HoldLastPage(st);
}

void NewUserHelp(Station& st) {
  st.screen.CurrentPage = Page::kHelpNew;
  ShowTextFile(st, "\\SYSTEM\\HELPNEW.sys");
  BoxedText(st, 2, 3, " SIMPLIFIED HELP FOR NEW USERS ", 14);
  // The answer is not looked at: the summary follows whatever it is.
  AskKey(st, "H");
  ShowHelpFile(st, "\\SYSTEM\\SUMMARY.sys");
}

}  // namespace

std::string ViewerFileName(const std::string& name, const std::string& dir) {
  std::string full = name;
  // Names of up to four characters are searched from the start, since size() - 4 would wrap round
  // in an unsigned type. A longer extension is not seen: A.TEXT becomes A.TEXT.TXT.
  const std::size_t tail = full.size() > 4 ? full.size() - 4 : 0;
  if (full.find('.', tail) == std::string::npos) full += ".TXT";
  if (!full.starts_with("\\")) full = dir + "\\" + full;
  return full;
}

// Reads the whole file before drawing the first page. A failed read returns kClosed, which keeps
// ShowHelpFile and MainHelp from holding a page that never came up.
ViewerEnd ShowTextFile(Station& st, const std::string& dos_name) {
  const std::string name = ViewerFileName(dos_name, "\\SYSTEM");
  ClearScreen(st);
  st.platform.screen->print("Loading " + name + "...");
  std::vector<std::string> lines;
  if (const int error = st.platform.files->read_lines(name, &lines); error != 0) {
    st.errors.FileName = name;
    OnError(st, error);
    return ViewerEnd::kClosed;
  }
  ShowBottom(st, kViewerNote, kViewerNoteColour);
  const ViewerEnd end = PageThrough(st, lines);
  // The note goes whichever way the paging ended; HoldLastPage puts it back while it waits.
  ShowBottom(st, "", 0);
  return end;
}

void HoldLastPage(Station& st) {
  ShowBottom(st, kViewerNote, kViewerNoteColour);
  ViewerKey(st);
  ShowBottom(st, "", 0);
}

// The answer is compared with capital letters, and one that matches none of them ends the menu
// with nothing shown.
void ShowHelp(Station& st) {
  const std::string key = AskKey(st, kHelpPrompt);
  if (key == "D") DigiHelp(st);
  else if (key == "F") FilesHelp(st);
  else if (key == "H") MainHelp(st);
  else if (key == "N") NewUserHelp(st);
  else if (key == "S") ShowSymbolChart(st);
}

}  // namespace kivu
