#pragma once
// The operator's settings: everything the configuration file keeps, with the
// values that hold before it is read (and remain when it is missing).  Flags
// are bools; the file keeps them as -1 (on) and 0 (off), and only its reader
// and writer convert (kivu/app/config_layout.cpp).
#include <array>
#include <string>

#include "kivu/model/device_kinds.h"
#include "kivu/model/message_forms.h"

namespace kivu {

// A flag switched.
inline bool Toggled(bool flag) { return !flag; }

struct Settings {
  // Port 1 and the TNC.
  std::string TncPortName = "COM1:";
  std::string DeviceType = "TNC";        // the device on port 1
  TncModel TncType = TncModel::kOther;   // other is a TAPR-2
  DualPortModel DualPortTnc = DualPortModel::kNone;  // a dual-band KAM or an AEA PK-900/2232
  bool TncPresent = true;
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
  bool HfBand = false;
  std::string AltNetTo;

  // Port 2 devices.
  bool AuxGps = false;
  std::string AuxPortName = "NONE";
  bool GpsOnTnc = false;
  bool HspMode = false;
  std::string AuxBaud = "4800";
  WxUnit AuxWx = WxUnit::kNone;
  int RainGaugeRes = 0;
  bool WxLog = false;
  DfUnit AuxDf = DfUnit::kNone;
  TncDfUnit DfOnTnc = TncDfUnit::kNone;
  bool StreetFileOut = false;
  bool AuxOutGga = false;
  bool SpaceAuto = false;
  bool SpaceMode = false;
  float DeviceRefresh = 30;              // seconds
  float DeviceTxPeriod = 540;            // seconds
  bool DgpsForward = false;
  bool ArnavMode = false;

  // Clock, filters, sounds, logging.
  float UtcOffset = 0;                   // hours
  bool ClockIsUtc = false;
  bool OtherFilter = true;
  bool QuietBeeps = false;
  bool ScreenSaver = false;
  bool DxClusterMode = false;
  float CwSpeed = 15;
  bool Logging = false;
  bool CwDxFreq = false;
  int DxBandFilter = 0;
  float RedrawPeriod = 0;
  float MagVar = 0;
  float VehicleHeading = 0;             // degrees true; 0 unknown (INPUTS MYdata Heading)
  float AvgGndLvl = 0;
  float AlarmHighTemp = 999;
  float AlarmLowTemp = -99;
  float AlarmRain = 99;
  float AlarmWind = 99;
  bool MetricUnits = false;
  float AlarmRange = 1024;
  int MaxLines = 43;                     // as saved; the adapter's probe may lower it when loaded

  // Operation.
  bool InputLock = false;
  bool TimedRedraw = false;
  int WxLabel = 0;
  bool WxShowAlways = false;
  NetPart NetRole = NetPart::kNormal;
  float NetUpdatePeriod = 0;             // seconds
  std::string NetPath;                   // prefix of "KIVU.DAT"
  float SavedLat = 0;
  float SavedLon = 0;
  bool OutNewGga = false;
  bool DeadReckoning = true;
  bool JunkFilter = false;
  bool TwoPortTnc = false;
  bool GateFilter = false;
  GpsSentences GpsChoice = GpsSentences::kBoth;
  int PrinterFlags = 0;

  // Not kept in the file.
  MessageForm MsgForm = kDefaultMessageForm;  // kept in KIVU.INI instead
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
