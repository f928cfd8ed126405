#pragma once
// The operator's settings: everything the configuration file keeps, with the
// values that hold before it is read (and remain when it is missing).  Flags
// kept in the file are numbers, -1 on and 0 off, as in the file (which may
// also hold 1); the switches not kept there are bools.
#include <array>
#include <string>

#include "kivu/model/device_kinds.h"

namespace kivu {

// A flag switched: on (-1) becomes off (0), anything else on.
inline int Toggled(int flag) { return flag ? 0 : -1; }

struct Settings {
  // Port 1 and the TNC.
  std::string TncPortName = "COM1:";
  std::string DeviceType = "TNC";        // the device on port 1
  TncModel TncType = TncModel::kOther;   // other is a TAPR-2
  DualPortModel DualPortTnc = DualPortModel::kNone;  // a dual-band KAM or an AEA PK-900/2232
  int TncPresent = -1;
  std::string TncBaud = "4800";
  std::string HfAlias = "ECHO";
  std::string VhfAlias = "RELAY";

  // Map list and view.
  std::string MapListName = "MAPLIST.USA";
  float CentreLat = 0;
  float CentreLon = 0;                   // positive west
  float Range = 0;                       // miles

  // Transmission.
  float MaxSecs = 1800;
  std::string TxPath = " VIA RELAY,WIDE";
  int HfBand = 0;
  std::string AltNetTo;

  // Port 2 devices.
  int AuxGps = 0;
  std::string AuxPortName = "NONE";
  int GpsOnTnc = 0;
  int HspMode = 0;
  std::string AuxBaud = "4800";
  WxUnit AuxWx = WxUnit::kNone;
  int RainGaugeRes = 0;
  int WxLog = 0;
  DfUnit AuxDf = DfUnit::kNone;
  TncDfUnit DfOnTnc = TncDfUnit::kNone;
  int StreetFileOut = 0;
  int AuxOutGga = 0;
  int SpaceAuto = 0;
  int SpaceMode = 0;
  float DeviceRefresh = 30;              // seconds
  float DeviceTxPeriod = 540;            // seconds
  int DgpsForward = 0;
  int ArnavMode = 0;

  // Clock, filters, sounds, logging.
  float UtcOffset = 0;                   // hours
  int ClockIsUtc = 0;
  int OtherFilter = -1;
  int QuietBeeps = 0;
  int ScreenSaver = 0;
  int DxClusterMode = 0;
  float CwSpeed = 15;
  int Logging = 0;
  int CwDxFreq = 0;
  int DxBandFilter = 0;
  float RedrawPeriod = 0;
  float MagVar = 0;
  float AvgGndLvl = 0;
  float AlarmHighTemp = 999;
  float AlarmLowTemp = -99;
  float AlarmRain = 99;
  float AlarmWind = 99;
  int MetricUnits = 0;
  float AlarmRange = 1024;
  int MaxLines = 43;                     // as saved; the adapter's probe may lower it when loaded

  // Operation.
  int InputLock = 0;
  int TimedRedraw = 0;
  int WxLabel = 0;
  int WxShowAlways = 0;
  NetPart NetRole = NetPart::kNormal;
  float NetUpdatePeriod = 0;             // seconds
  std::string NetPath;                   // prefix of "KIVU.DAT"
  float SavedLat = 0;
  float SavedLon = 0;
  int OutNewGga = 0;
  int DeadReckoning = -1;
  int JunkFilter = 0;
  int TwoPortTnc = 0;
  int GateFilter = 0;
  GpsSentences GpsChoice = GpsSentences::kBoth;
  int PrinterFlags = 0;

  // Not kept in the file.
  bool CwEnabled = false;
  bool MeteorScatter = false;            // meteor-scatter operation (the setup menu)
  int MeteorSector = 1;                  // transmit sector 1-4
  float MeteorDuty = 0;                  // duty cycle, percent
  bool DirectOnly = false;
  bool SpecialMode = false;
  bool GameMode = false;
  bool GridInTo = false;                 // own grid square sent as the destination
  bool PseudoDgps = false;               // the setup "Pseudo" mode
  bool TimeSyncRequest = false;          // set the clock from the next GPS time
  std::string SsidSymbols = "aUfbYX's><OjRkv";
  // The built-in key of the remote transmit-inhibit: the product of two
  // three-digit numbers (347 x 829); --inhibit-guard N overrides it.
  int RemoteInhibitGuard = 287663;

  // Named digipeater paths (slots 1..12) and the alternate paths (0..3).
  std::array<std::string, 13> DigiPaths = {"", "*", "*", "*", "*", "*", "*", "*", "*", "*",
                                           "NO VIA NONE", "RW VIA RELAY,WIDE", "WW VIA WIDE,WIDE"};
  std::array<std::string, 4> AltPaths{};
  std::array<float, 4> AltPathPct{};

  bool operator==(const Settings&) const = default;
};

// The kind of the device on port 1, from the text the file keeps.
inline PortDevice PortOneDevice(const Settings& s) { return s.DeviceType == "TNC" ? PortDevice::kTnc : PortDevice::kOther; }

}  // namespace kivu
