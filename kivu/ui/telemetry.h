#pragma once
// Telemetry: five analog channels and eight bits reported as "T#" lines and
// kept in TrafficLog, shown on the "TLM" page scaled by the names, units,
// equations and bit meanings that stations announce in messages.
#include <array>
#include <string>

namespace kivu {

struct Station;
struct StationTables;

inline constexpr int kTelemetryChannels = 13;  // 5 analog, 8 digital
inline constexpr int kTelemetryRows = 16;      // newest reports shown

// The announced definitions, defaults where nothing was heard.
struct TelemetryDefinitions {
  std::array<std::string, kTelemetryChannels> names{};
  std::array<std::string, kTelemetryChannels> units{};
  std::array<float, 15> equations{};  // a, b, c per analog channel: a v^2 + b v + c
  std::string active_bits;            // 8 characters: each bit's active value
  std::string title;                  // the project title after the bits
};

// The definitions from MailRing (oldest to newest) and then the own outgoing
// lines; a later one replaces an earlier one, so the operator's own win.
TelemetryDefinitions CollectTelemetryDefinitions(const StationTables& t);

// One row of the page for a TrafficLog line; "" when it is no telemetry report.
std::string TelemetryRow(const std::string& traffic_line, const TelemetryDefinitions& defs);

// The "TLM" page; clear false refreshes it after a packet.
void ShowTelemetry(Station& st, bool clear);
// Alt-T: the page drawn afresh.
void ShowTelemetryPage(Station& st);

}  // namespace kivu
