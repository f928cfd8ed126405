#pragma once
// The station: every program-wide table and setting of kivu, created once at
// start-up and kept for the whole run, with the device bundle it runs on.
// Handlers are free functions over Station&; nothing else is global.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "kivu/model/page.h"
#include "kivu/model/settings.h"
#include "kivu/model/station_tables.h"
#include "kivu/model/time_stamps.h"
#include "kivu/model/frame_rows.h"
#include "kivu/model/just_filter.h"
#include "kivu/model/list_page_state.h"
#include "kivu/model/plot_state.h"
#include "kivu/model/symbol_state.h"
#include "kivu/model/message_state.h"
#include "kivu/model/serial_state.h"
#include "kivu/model/map_state.h"
#include "kivu/model/space_state.h"
#include "kivu/model/dx_cluster_state.h"
#include "shared/platform/platform.h"

namespace kivu {

inline constexpr const char* kVersion = "790";
// The exit status of a run whose final save of the station data failed.
inline constexpr int kSaveFailedStatus = 1;

// A map view: centre (degrees, longitude positive west) and range in miles.
struct View {
  float lat = 0;
  float lon = 0;
  float range = 0;
};

// What the error handler records (ErrorCode is tested by file code after each open).
struct ErrorState {
  int ErrorCode = 0;
  int ErrorCount = 0;
  std::string TraceText;
  std::string FileName;
  std::string LastMenuAnswer;  // shown by the unexpected-error diagnostic
};

// The screen and key state of the main loop.
struct ScreenState {
  int ScreenMode = 9;          // 9 (640x350), 8 (640x200, 16 colours), 2 (640x200, 2 colours)
  int HalfHeight = 175;        // pixel row of the map centre
  float YScale = 1.0f;         // vertical scale against mode 9
  float RowPixels = 14;        // pixel height of a text row
  int MaxLines = 43;           // text lines the adapter supports
  int Lines = 25;              // text lines in use
  bool HasPage1 = true;
  int ShownPage = 0;
  bool MapImageStale = true;
  Page CurrentPage = Page::kOther;
  bool Dozing = false;
  bool MousePresent = false;
  bool ScreenSaved = false;    // "ScrnSaved..." is showing
  int FrameColour = 12;        // outline of the status rows; a line prompt leaves its row in it ("Tint")
  FrameRows Frame;             // pixel rows of the frame for the layout in use
  std::string StatusRowsDrawn; // the texts of the two status rows as last drawn
};

struct KeyState {
  std::string LastKey;
  std::string KeyQueue;        // the key the mouse produced in this pass
  std::string BreakKey;        // the key that stopped a map drawing
  float LastKeyTime = 0;
  float LastReminderTime = 0;   // last new-bulletin / inhibit reminder (every 10 s at most)
};

// Timers and marks of the periodic pass.
struct PeriodicState {
  float NextPeriodic = 0;
  bool TxInhibit = false;          // a remote transmit-inhibit is in force
  float TxInhibitTime = 0;
  float LastTncLineTime = 0;
  float LastDeviceRead = 0;
  float LastNetWrite = 0;
  int AlarmStation = -1;           // PosList slot of the alarm station, -1 none
  bool AlarmShown = false;         // the cursor has been put on it
  float RadarRange = 0;            // proximity radar, miles; 0 off
  int BandFactor = 1;
  bool LogSaveRequest = false;
  int ChannelLines = 0;            // TNC lines since the last load measurement
  float ChannelTime = 0;           // time of the last measurement
  bool GreyOut = true;             // old stations fade to grey
  float GreyOutOffTime = 0;
  int IdsThisHour = 0;             // station identifications heard this hour
  float LastSampleTime = 0;        // last weather or DF sample
};

// The TNC line input and the command/converse hand-shake.
struct LinkState {
  std::string RxPending;                // received characters not yet forming a line
  std::string RxLine;                   // the line most recently taken from RxPending
  bool RxDroppingLongLine = false;      // the rest of an over-long line is thrown away up to its end
  std::size_t RxPartialChars = 0;       // characters of the unfinished line already delivered at time-outs
  std::array<std::string, 13> RawRing{};  // the last raw lines longer than 2 characters
  int RawNext = 0;                      // the RawRing slot written next
  std::string FollowUpLine;             // a line the decoder hands back, processed next as if received
  std::string UnprotoHead = "UN KIVU";  // the UNPROTO command head chosen at TNC initialisation
  std::string TxPath = " VIA RELAY,WIDE";       // the path for the next transmission
  std::string PathInForce = " VIA RELAY,WIDE";  // the path the TNC currently has
  std::string PendingTncCmd;            // one command sent with the next hand-shake
};

// Transmit state of the common transmit routine and the path change.
struct TransmitState {
  float LastTxTime = 0;            // clock time of the last write through SendToTnc
  bool SpaceSuccess = false;       // the own packet was heard digipeated in space format
  float DigiCheckTime = 0;         // reference time of the mode line's digipeat check
  float NextDeviceTx = 0;          // when the GPS/WX/DF packet is next due
  float DeviceHalfPeriod = 270;    // half the device transmit period, for the second send
  std::string QueuedQuery;         // a query text the mode line sends once (a single send)
  int QuerySends = 0;              // sends left for QueuedQuery (0 or 1)
  float NextStatusTime = 0;        // when the status beacon is next due
  float NextPositTime = 0;         // when the position beacon is next due
  float StatusPeriod = 300;        // the status beacon's current interval, s
  float PositPeriod = 30;          // the position beacon's current interval, s
  std::string ForceXmt;            // "X" while an operator command forces a transmission
  std::string LastPositText;       // the position text sent last
  float LastManualXmt = -1000;     // clock time of the last XMT menu command
  float LastCycleTime = 0;         // clock time of the last transmit cycle (midnight test)
  int NetconIndex = 0;             // the PosList slot net control has reached
  float LastNetconStep = 0;        // clock time of the last net-control step
  float TempWxSymbolTime = 0;      // when the weather entry set a temporary "_" symbol, 0 none
  // The countdowns of the mode line: set by the object and message sending.
  float ObjectsDueTime = 0;        // when the next own object is due
  bool ObjectsExist = false;       // own objects are being sent (the " O" countdown shows)
  float MessagesDueTime = 0;       // when the next outgoing message line is due
  bool MessagesPending = false;    // unacknowledged lines wait (the " M" countdown shows)
  int MsgNumber = 0;               // the last message identifier used, 1-9 (0 none yet)
};

// What the packet decoder keeps between lines: the times it notes and the
// label of the last line.  Everything else it learns goes into the tables.
struct DecodeState {
  bool PingHeard = false;          // a "Ping! " has sounded since start
  float LastPingTime = 0;          // clock time of the last ping sounded
  bool OwnHeard = false;           // the own packet has come back at least once
  float LastOwnHeard = 0;          // clock time the own packet was last heard
  float SpaceSuccessTime = 0;      // clock time the own packet was heard digipeated in space mode
  float FirstDigiHeardTime = 0;    // clock time the first digipeater of the path was last heard
  std::string LastLabel;           // the bottom label of the last line decoded
  // Test and trace hook: told each decoder a line is routed to, with the line it gets.
  std::function<void(const std::string& decoder, const std::string& line)> OnRoute;
};

// The weather station's running values, kept between polls.  The rain
// history is in the tables (WxCounts, WxSamples).
struct WeatherState {
  float WindSmooth = 0;       // smoothed wind speed, mph
  float WindGust = 0;         // decaying peak wind, mph
  std::string LastWxReport;   // the last report text built
  std::string UltimeterHeld;  // an Ultimeter line not yet complete at the last poll
};

// What the setup menu remembers between its choices.
struct SetupState {
  View DxSavedView;                // the map centre and range before DX-cluster mode
};

// The projection of the map view, recomputed whenever a map is chosen.
struct Projection {
  float CosLat = 1;                 // cos(CentreLat)
  float Scale = 10000.0f / 64;      // pixels per degree of latitude: 10000 / Range
  float XFactor = 1.3714286f;       // horizontal stretch: 48/35 x CosLat
  float CursorStep = 10000.0f / 64; // divisor of cursor moves: Scale x YScale
};

// The map cursor as drawn, and what the mouse step remembers between passes.
struct PointerState {
  bool CursorShown = false;         // the cursor image is XORed on the screen at
  int CursorX_px = 0;               // (CursorX_px, CursorY_px), its top left
  int CursorY_px = 0;
  int LastX_px = -1;                // the pointer at the last mouse step
  int LastY_px = -1;
  bool ZoomBarShown = false;        // a right click put up the zoom bar
  float SavedCursorLat = 0;         // the cursor when the zoom bar went up
  float SavedCursorLon = 0;
  double LastMouseKeyTime = -1;     // clock elapsed() of the last key the mouse made
};

class UiPort;  // kivu/station/ui_port.h: the screen above the station layer

struct GpsInput;  // kivu/station/gps_input.cpp

struct Station {
  explicit Station(platform::Platform& devices) : platform(devices) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  platform::Platform& platform;
  Settings settings;
  StationTables tables;
  TimeStamps stamps;
  ScreenState screen;
  KeyState keys;
  ErrorState errors;
  PeriodicState periodic;
  LinkState link;
  SerialState serial;                   // the ports as opened, the BIOS table, HSP
  TransmitState tx;                     // last send, queued query, device timer
  SetupState setup;
  DecodeState decode;                   // the packet decoder's noted times
  MapState maps;                        // map list, map slots, feature filters
  MessageState messages;                // the delayed acknowledgement of a repeated message
  WeatherState wx;                      // wind smoothing, gust and the last weather report
  SymbolState symbols;                  // the symbol name list and the chart offset
  SpaceState space;                     // automatic space mode and the ping
  DxClusterState dx;                    // the pending node user and the prefix table

  View view;                            // the map view: centre and Range
  float ZoomRange = 0;
  View SavedView;                       // restored by End
  std::array<View, 11> DigitViews{};    // digit keys 0-10
  int CurPos = -1;                      // PosList slot of the station being handled
  int CurLatest = -1;                   // LatestList slot
  int Hooked = -1;                      // PosList slot hooked for moving, -1 none
  float AnchorLat = 0;                  // where the hooked entry stood when hooked: area extents
  float AnchorLon = 0;                  //   are measured from here to the cursor
  int SavedPosNumber = 0;               // the running number of Save-pos / Up-pos names
  float BeamTime = 0;                   // clock time a DF bearing was entered by hand, 0 none
  int FadeConfig = 0;                   // fade-point configuration letter index: 0, then 1-26
  int FadeNumber = 0;                   // fade-point number within it, 0-9
  bool NoDsrShown = false;              // the TNC port's missing DSR line has been reported
  bool XmtEnabled = true;               // own transmissions on
  bool Qrt = false;                     // off the air (F6)
  bool ReloadBackup = false;            // "/B" on the command line
  std::string ConfigExtension = "KIV";  // "/XXX" on the command line
  bool Quitting = false;                // the quit sequence has ended the program
  int ExitStatus = 0;                   // the program's exit status: kSaveFailedStatus after a failed final save
  bool UplinksOn = true;                // own objects are sent
  bool MapCentreConfigured = false;     // the configuration gave a map centre
  bool OwnPositionUnset = false;        // the first-run setup has not had the own position yet
  std::string ConfigNote;               // what start-up shows last about bad configuration lines
  platform::Block CursorImage;          // the map cursor, kept for drawing it
  bool FixGot = false;                  // a GPS fix has come in since the TNC last went quiet
  bool GpsPaused = false;
  // The GPS input's own state (the pending fix, the partial line of port 2),
  // kept by the station layer (kivu/station/gps_input.cpp).
  std::shared_ptr<GpsInput> gps;
  int PendingSlot = -1;                 // kept in step by AddPos when the list moves up
  // The map cursor and the map modes that the key commands move and end.
  float CursorLat = 0;
  float CursorLon = 0;
  bool Perspective = false;             // the tilted view (key Y)
  Projection projection;                // CosLat, Scale, XFactor, CursorStep
  PointerState pointer;                 // the drawn cursor, the zoom bar and the mouse
  bool BorderMode = false;              // the borders of all maps are showing
  JustFilter DisplayFilter;             // the JUST selection in force; none shows all stations
  // Link, traffic and transmit state the key commands show or toggle.
  bool Connected = false;               // a connected-mode link to another station is open
  bool NewBulletin = false;             // a new bulletin has not been read yet
  bool NetconOn = false;                // net control: all "*" posits are sent in turn
  float NetconCycle = 0;                // seconds between two net-control steps
  int GameMyMove = 0;                   // the game move counters: own and the opponent's
  int GameHisMove = 0;
  // The logs: the NMEA log of raw GPS sentences while it is open, and the
  // replay's last file name and display switches.
  bool NmeaLog = false;
  std::string NmeaLogName;
  std::string ReplayName;
  bool DotsOnly = false;                // stations drawn as dots only (replay key D)
  bool ShowCalls = true;                // call-sign texts beside station symbols
  PlotState plot;                       // the pen record, show-all flag and plot modes
  ListPageState lists;                  // first lines of the list pages and the list cursor
  UiPort* ui = nullptr;                 // the screen, connected by ConnectUi (kivu/ui/ui_connect.h)
};

}  // namespace kivu
