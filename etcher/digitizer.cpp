/*
 * Turns the characters a tablet sends over a serial port into cursor moves and map edits.
 * OpenDgtzrCom opens the port, shows raw records as a test and takes two reference points, from
 * which Calibrate derives the scale. After that TabletService takes a record, PlaceOf turns it
 * into latitude and longitude, and the button decides between moving the cursor, adding a point
 * and beginning a feature. The state is kept in the editor's digitizer: the port number, the
 * characters not yet made into a line, the calibration and the one-time move flag.
 */
#include "etcher/digitizer.h"

#include <cmath>
#include <initializer_list>

#include "etcher/edit_commands.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"

namespace etcher {
namespace {

using platform::Screen;
namespace keys = platform::keys;

// A record longer than this has no line end coming: it is dropped.
constexpr std::size_t kLongestRecord = 80;
// What a tablet that streams faster than it is read may leave waiting; the
// oldest goes first.
constexpr std::size_t kMostPending = 4096;
// The tablet service reads once more than this many characters wait.
constexpr std::size_t kRecordWaiting = 9;
// The reading's X is taken from this, so that it grows west.
constexpr double kXFlip = 5000;

// The key's scan code, with the colour and name its feature is begun with.
struct Hotkey {
  unsigned char scan;
  int colour;
  const char* name;
};
// The order matters: TabletService picks entries 1 and 3 by index for puck buttons 1 and 2. The
// colour is the function key's number, with Shift-F1 and Shift-F2 counting as 11 and 12.
constexpr Hotkey kHotkeys[] = {
    {keys::kF3, 3, "Stream"}, {keys::kF4, 4, "Red Rd"},   {keys::kF6, 6, "Brder"},
    {keys::kF7, 7, "St"},     {keys::kF8, 8, "RR"},       {keys::kF10, 10, "Interstate"},
    {keys::kShiftF1, 11, "Water"}, {keys::kShiftF1 + 1, 12, "Big Rd"},
};

void Lines(Screen& s, int row, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    s.locate(row++, 1);
    s.print(line);
  }
}

void Clear(Screen& s) {
  s.color(15, 0);
  s.cls();
}

// A received line as the screen may show it: printable characters only.
std::string Shown(const std::string& line) {
  std::string shown;
  // The cast matters where char is signed: without it bytes from 128 up would be negative and turn
  // into dots as well.
  for (const char c : line) shown += static_cast<unsigned char>(c) >= 32 && c != 127 ? c : '.';
  return textutil::Left(shown, 78);
}

platform::SerialPort* Port(Editor& ed) {
  // Com counts from 1, and 0 means that no port is in use.
  return ed.digitizer.Com >= 1 ? ed.platform.port(ed.digitizer.Com) : nullptr;
}

// The next whole line from the tablet, "" when none has come yet.  Empty
// lines (a CR LF pair) are passed over.
std::optional<std::string> TakeLine(Editor& ed) {
  Digitizer& d = ed.digitizer;
  platform::SerialPort* port = Port(ed);
  if (!port) return std::nullopt;
  for (char c : port->read(static_cast<int>(platform::SerialPort::kBufferSize))) {
    // With 7 data bits the eighth is parity. An even-parity "1" arrives as 0xB1 and becomes 0x31
    // again; left alone, it would not be read as a digit.
    if (d.SevenBits) c = static_cast<char>(c & 0x7F);
    d.pending += c;
  }
  // The cut may fall inside a record, so the first line afterwards can be the tail of one.
  if (d.pending.size() > kMostPending) d.pending.erase(0, d.pending.size() - kMostPending);
  for (;;) {
    const std::size_t end = d.pending.find_first_of("\r\n");
    if (end == std::string::npos) {
      // Only the unfinished rest is measured here, since the lines before it have already been
      // taken.
      if (d.pending.size() > kLongestRecord) d.pending.clear();
      return std::nullopt;
    }
    std::string line = d.pending.substr(0, end);
    // Removes the line end too. After a CR LF pair the LF is left as an empty line, which the test
    // below passes over.
    d.pending.erase(0, end + 1);
    if (!line.empty()) return line;
  }
}

// After a record: the records already waiting behind it are dropped (a
// record started and not ended yet stays).
void DropWaiting(Editor& ed) {
  while (TakeLine(ed)) {
  }
}

// A record taken from the tablet, beeped; nullopt when none has come or the
// line was not a record.
std::optional<TabletReading> TakeRecord(Editor& ed) {
  const std::optional<std::string> line = TakeLine(ed);
  if (!line) return std::nullopt;
  // Sounds for every line that arrives, before it is known to be a record, so the operator hears
  // that the tablet is sending.
  Beep(ed, 2);
  const std::optional<TabletReading> reading = ParseTabletRecord(*line, ed.digitizer.PenMode);
  // Only a line with a comma looks like an attempt at a record and is worth a message; other text
  // is dropped with just the beep.
  if (!reading && line->find(',') != std::string::npos)
    ShowMessage(ed, kLineRow, "Digitizer record not understood: " + Shown(*line), 12);
  // Done after a bad line as well, so that one click gives at most one action even if the tablet
  // repeated it.
  DropWaiting(ed);
  return reading;
}

// Waits for one click at a reference point.  ESC gives up (nullopt); so does
// the end of the key script or a closed window.
std::optional<TabletReading> WaitForClick(Editor& ed) {
  auto& p = ed.platform;
  for (;;) {
    // A line that is no record also gives nullopt here, so the wait simply goes on.
    if (const auto reading = TakeRecord(ed)) return reading;
    const std::string key = p.keyboard->inkey();
    if (!key.empty() && key[0] == keys::kEsc) return std::nullopt;
    // Asked after inkey, so that a script's last key is still acted on. input_ended tells the
    // callers to stop without further prompts.
    if (p.keyboard->finished() || p.frontend->closed()) {
      ed.input_ended = true;
      return std::nullopt;
    }
    p.idle();
  }
}

void ShowReading(Screen& s, int row, const TabletReading& r) {
  s.locate(row, 1);
  // The X shown is already flipped: a raw 1234 appears as 3766.
  s.print("Digitizer reads " + Bare(static_cast<float>(r.x)) + " " + Bare(static_cast<float>(r.y)) + " for this point.");
}

void ClosePort(Editor& ed) {
  Digitizer& d = ed.digitizer;
  // ports counts from 0 and Com from 1. The port must be released before Com is cleared, because
  // Com says which one it is. The calibration is left alone, so its reference points can be
  // offered again next time.
  if (d.Com >= 1) ed.platform.ports[static_cast<std::size_t>(d.Com - 1)].reset();
  d.DigitizerOn = false;
  d.Com = 0;
  d.pending.clear();
}

// Steps 1 and 2: the set-up hints, the port and its bits.  False when the
// port cannot be opened (said on the screen).
bool OpenPort(Editor& ed) {
  Screen& s = *ed.platform.screen;
  Clear(s);
  Lines(s, 2, {"DIGITIZER INITIALIZATION:", "",
               "Only Mercator projection charts will give absolutely accurate results.",
               "The digitizr should operate at 9600,N,8,1 in POINT mode with 200 LPI resolution.",
               "The FORMAT outputs X,Y,C values separated by commas (C is for button pressed.", "",
               "Set up the digitizer according to your model's instructions.  For the model",
               "with a row of set-up switches, these are the ones that matter:",
               "MODE: POINT                             FORMAT: ASCII, comma separated",
               "BAUD RATE 9600                          STOP BITS 1, PARITY NONE (or EVEN with 7)",
               "DATA RATE doesn't matter                RESOLUTION off off ON"});
  // Any answer but 2 means COM1, so a bare Enter takes the default shown in brackets. The next
  // question treats 8 bits in the same way.
  const int com = PromptLine(ed, "DIGITIZER connected to COM1 or COM2 (1)") == "2" ? 2 : 1;
  const bool seven = PromptLine(ed, "9600 baud.  Is digitizer 7 or 8 bits (8)") == "7";
  if (ed.input_ended) return false;
  // For example "COM1:9600,N,8,1,cs0,ds0,cd0". The text serves only the failure message; the port
  // is opened from the device name and the speed.
  const std::string settings = std::string("COM") + char('0' + com) + ":9600," + (seven ? "E,7" : "N,8") +
                               ",1,cs0,ds0,cd0";
  const std::string& device = ed.ComDevices[static_cast<std::size_t>(com - 1)];
  std::string error;
  std::unique_ptr<platform::SerialPort> port;
  if (device.empty())
    error = std::string("COM") + char('0' + com) + " has no device: start etcher with --com" + char('0' + com) +
            " DEVICE";
  else
    port = platform::OpenSerialPort(device, 9600, ed.platform.clock, &error);
  if (!port) {
    ShowMessage(ed, kLineRow, settings + " NOT OPENED: " + error, 12);
    Beep(ed, 1);
    PromptKey(ed, "HIT");
    return false;
  }
  // The platform owns the port from here on, and ClosePort releases it there.
  ed.platform.ports[static_cast<std::size_t>(com - 1)] = std::move(port);
  Digitizer& d = ed.digitizer;
  d.Com = com;
  d.SevenBits = seven;
  d.DigitizerOn = true;
  // Characters left from an earlier connection must not become the start of the first new record.
  d.pending.clear();
  return true;
}

// Step 3: the raw records shown until a key is pressed.
void TestDigitizer(Editor& ed) {
  Screen& s = *ed.platform.screen;
  Clear(s);
  Lines(s, 1, {"FIRST, TEST THE DIGITIZER, AND GET THE MAP ON STRAIGHT.",
               "Tape the map down with its north edge along the top of the tablet.  Click",
               "the puck or pen at points on the map: each click shows a line below.",
               "Play with this until you get the map on straight & the right format.", "", "OUTPUT FORMAT:",
               "XXXXX,YYYYY,APn (Only the X and Y values are important (4 or 5 digits are OK)",
               "n is the button: 0 adds a point, 1 begins a red road, 2 begins a gray street,",
               "3 only moves the cursor.  A pen has one button: every click adds a point."});
  ShowMessage(ed, kKeyRow, "Hit ENTER and press 0 button on mouse to continue...", 14);
  auto& p = ed.platform;
  int row = 12;
  for (;;) {
    // Shows every line already waiting before looking at the keyboard, so a burst of clicks is not
    // left for the calibration to read.
    while (const std::optional<std::string> line = TakeLine(ed)) {
      s.locate(row, 1);
      // Padding to the full width wipes what a longer line left in the same row on an earlier
      // pass.
      s.print(textutil::Left(Shown(*line) + std::string(80, ' '), 79));
      // Rows 12 to 38 are used in turn, 27 lines before the oldest is overwritten.
      row = row >= 38 ? 12 : row + 1;
    }
    if (!p.keyboard->inkey().empty()) return;
    if (p.keyboard->finished() || p.frontend->closed()) {
      ed.input_ended = true;
      return;
    }
    p.idle();
  }
}

// Steps 5 to 7: the two reference points and their readings.  False when the
// operator gave up.
bool CalibrateDigitizer(Editor& ed) {
  Screen& s = *ed.platform.screen;
  Calibration& cal = ed.digitizer.cal;
  for (;;) {
    Clear(s);
    Lines(s, 1, {"NEXT YOU MUST ESTABLISH THE SCALE OF YOUR DIGITIZER.",
                 "Choose two reference points far apart on the map, one near its upper left",
                 "corner and one near its lower right, whose latitude and longitude you know",
                 "(grid crossings are best).  Type each point's latitude and longitude, then",
                 "click the point with the 0 button.  The two points must differ both across",
                 "and up and down; the farther apart they are, the truer the map.",
                 "ESC while a click is awaited gives up.", "", "To establish the upper reference point:"});
    // The places of the last calibration are the starting values, so recalibrating the same map
    // need not mean typing them anew. AskDegrees works on floats, hence the copies.
    float lat = static_cast<float>(cal.UpperLat), lon = static_cast<float>(cal.UpperLon);
    AskDegrees(ed, "Enter lat ", &lat);
    AskDegrees(ed, "Enter long ", &lon);
    s.locate(12, 1);
    s.print("Place mouse/pen on the upper point and press the 0 button.");
    const std::optional<TabletReading> upper = WaitForClick(ed);
    // Giving up here or at the lower point leaves the stored calibration as it was, because
    // nothing is written to cal until both readings have proved usable.
    if (!upper) return false;
    ShowReading(s, 13, *upper);
    s.locate(10, 1);
    s.print("NOW Establish the lower reference point:");
    float lower_lat = static_cast<float>(cal.LowerLat), lower_lon = static_cast<float>(cal.LowerLon);
    AskDegrees(ed, "Enter LAT ", &lower_lat);
    AskDegrees(ed, "Enter LONG ", &lower_lon);
    s.locate(14, 1);
    s.print("Place mouse/pen on lower point and press the 0 button.");
    const std::optional<TabletReading> lower = WaitForClick(ed);
    if (!lower) return false;
    ShowReading(s, 15, *lower);
    Calibration tried = cal;
    // The four places must be set before Calibrate, which divides their differences by those of
    // the readings.
    tried.UpperLat = lat, tried.UpperLon = lon, tried.LowerLat = lower_lat, tried.LowerLon = lower_lon;
    if (Calibrate(tried, *upper, *lower)) {
      cal = tried;
      return true;
    }
    Beep(ed, 1);
    ShowMessage(ed, kLineRow,
                "The two points read the same X or the same Y: no scale can be taken from them.", 12);
    if (PromptKey(ed, "Take two points farther apart: ENTER to try again, ESC to give up") ==
            std::string(1, keys::kEsc) ||
        ed.input_ended)
      return false;
  }
}

// The cursor to where a reading puts it, and shown; false for a reading
// that falls off the globe (a stray record), which is not acted on.
bool CursorTo(Editor& ed, const TabletReading& reading) {
  const LatLon at = PlaceOf(ed.digitizer.cal, reading);
  // The finite tests are needed besides the limits, since a NaN compares false with both and would
  // pass. Longitude may reach 360, so places beyond the 180th meridian are accepted.
  if (!std::isfinite(at.lat) || !std::isfinite(at.lon) || std::fabs(at.lat) > 90 || std::fabs(at.lon) > 360) {
    ShowMessage(ed, kLineRow, "Digitizer click off the map: calibrate again with FILES-OPEN", 12);
    return false;
  }
  ed.view.CursorLat = static_cast<float>(at.lat);
  ed.view.CursorLon = static_cast<float>(at.lon);
  CursorDisplay(ed);
  return true;
}

void RunHotkey(Editor& ed, const Hotkey& hotkey) { StartDigitizerFeature(ed, hotkey.name, hotkey.colour); }

}  // namespace

// Splits a record at its commas and takes the button from its last character. "01234,05678,AP1"
// gives x 3766 (5000 less 1234), y 5678 and button 1. Without a second comma, in pen mode or when
// the last character is no digit, the button keeps its initial value.
std::optional<TabletReading> ParseTabletRecord(std::string_view line, bool pen_mode) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(',', first + 1);
  const std::string_view x = line.substr(0, first);
  const std::string_view y =
      line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  // Val would make a number even of text that is not one, so both fields are checked first.
  if (!mapfile::IsNumberText(x) || !mapfile::IsNumberText(y)) return std::nullopt;
  TabletReading r;
  r.x = kXFlip - textutil::Val(x);
  r.y = textutil::Val(y);
  if (!std::isfinite(r.x) || !std::isfinite(r.y)) return std::nullopt;
  // The line cannot be empty here, as a comma was found in it.
  const char last = line.back();
  if (second != std::string_view::npos && !pen_mode && last >= '0' && last <= '9') r.button = last - '0';
  return r;
}

// Derives degrees per tablet unit on each axis; the latitudes and longitudes must already be in
// cal. With the upper point at x 4000, y 3000 for 40, 110 and the lower at x 2000, y 1000 for 30,
// 100, both scales are 0.005. Equal X or equal Y would divide by zero and is refused before cal is
// touched.
bool Calibrate(Calibration& cal, const TabletReading& upper, const TabletReading& lower) {
  if (upper.x == lower.x || upper.y == lower.y) return false;
  cal.X1 = upper.x, cal.Y1 = upper.y, cal.X2 = lower.x, cal.Y2 = lower.y;
  cal.LonPerX = (cal.UpperLon - cal.LowerLon) / (cal.X1 - cal.X2);
  cal.LatPerY = (cal.UpperLat - cal.LowerLat) / (cal.Y1 - cal.Y2);
  return true;
}

// Measures from the lower reference point. With the scales from the example above, x 3000, y 2000
// gives latitude 35 and longitude 105. Latitude comes from Y alone and longitude from X alone, so
// a map taped down at an angle is not corrected for.
LatLon PlaceOf(const Calibration& cal, const TabletReading& r) {
  return {(r.y - cal.Y2) * cal.LatPerY + cal.LowerLat, (r.x - cal.X2) * cal.LonPerX + cal.LowerLon};
}

void OpenDgtzrCom(Editor& ed) {
  const std::string mode = PromptKey(ed, "Select (P)oor-Man's-Mouse-Mode or (D)igitizer [D]");
  if (mode == "P") return ShowMessage(ed, kKeyRow, "Mouse digitizer is NOT working.  Dont use it", 12);
  if (ed.input_ended) return;
  // Any earlier connection ends here, before the new questions, so a set-up that then fails leaves
  // the digitizer off.
  ClosePort(ed);
  if (OpenPort(ed)) {
    TestDigitizer(ed);
    const std::string pen = PromptKey(ed, "Is your digitizer FOUR (4) or more buttons, OR a PEN (1). [1]");
    // Enter takes the bracketed default, a pen. Every other answer means a puck, whose button
    // digits are then heeded.
    ed.digitizer.PenMode = pen == "\r" || pen == "1";
    if (!ed.input_ended && CalibrateDigitizer(ed)) {
      Screen& s = *ed.platform.screen;
      Clear(s);
      Lines(s, 4, {"***** YOU ARE NOW READY TO USE THE DIGITIZER  *****", "",
                   "The digitizer works like the cursor and EDIT-ADD command.  Each point click",
                   "adds a point after the current point, as EDIT-ADD does at the cursor.  Use",
                   "EDIT-BEGIN (or a colour hotkey, F3 to Shift-F2) to begin each new feature;",
                   "F1 makes the next click only move the cursor.  On a puck, button 3 only",
                   "moves the cursor, button 1 begins a red color #4 road and button 2 will",
                   "begin a gray color #7 line."});
      PromptKey(ed, "HIT");
    } else {
      // The port opened, so DigitizerOn is already set. Closing turns it off again, and no click
      // is acted on without a finished calibration.
      ClosePort(ed);
      ShowMessage(ed, kKeyRow, "DIGITIZER NOT SET UP: the calibration was not finished", 12);
      if (!ed.input_ended) PromptKey(ed, "HIT");
    }
  }
  // The set-up screens have covered the map, so it is redrawn after success and failure alike.
  if (!ed.input_ended) DrawMap(ed);
}

void TabletService(Editor& ed) {
  Digitizer& d = ed.digitizer;
  platform::SerialPort* port = Port(ed);
  if (!d.DigitizerOn || !port) return;
  // Characters in the port and in pending are counted together: 4 and 5 make 9 and wait, one more
  // and they are read. A line end already in pending is reason enough to go on.
  if (static_cast<std::size_t>(port->waiting()) + d.pending.size() <= kRecordWaiting &&
      d.pending.find_first_of("\r\n") == std::string::npos)
    return;
  const std::optional<TabletReading> reading = TakeRecord(ed);
  // The cursor must move first, because AddPoint and the hotkeys work at the cursor. A reading off
  // the globe stops here and leaves MoveOnce armed for the next click.
  if (!reading || !CursorTo(ed, *reading)) return;
  // An armed MoveOnce overrides whichever button was pressed and is used up by this one click.
  if (reading->button == 3 || d.MoveOnce || reading->button > 3) {
    PointDisplay(ed, 1, false);
    d.MoveOnce = false;
    return;
  }
  if (reading->button == 0) return AddPoint(ed);
  // Only buttons 1 and 2 get this far; they begin a feature in colour 4 or colour 7.
  RunHotkey(ed, kHotkeys[reading->button == 1 ? 1 : 3]);  // F4 or F7
}

void ArmMoveOnce(Editor& ed) {
  ed.digitizer.MoveOnce = true;
  PointDisplay(ed, 1, false);
}

// True means that the key was one of these, even when it only brought up the message, so RunKey
// looks no further. The key is compared as it came, since the table holds scan codes and not
// letters.
bool ColourHotkey(Editor& ed, const std::string& key) {
  for (const Hotkey& hotkey : kHotkeys) {
    if (key != keys::Extended(hotkey.scan)) continue;
    if (!ed.digitizer.DigitizerOn) {
      ShowMessage(ed, kLineRow, "This command ONLY used in DIGITIZER mode", 12);
      return true;
    }
    RunHotkey(ed, hotkey);
    return true;
  }
  return false;
}

}  // namespace etcher
