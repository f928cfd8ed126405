#pragma once
// Decoding a received line without touching the station: the line and what
// decoding reads (the own call, the modes and filters in force) go in; the
// bottom label and an ordered list of typed events come out.  The station
// layer (kivu/station/apply_decoded.h) applies the events in their order, so
// that every visible effect happens as the line is taken apart.
//
//   KB1ABC>KIVU,RELAY*,WIDE:>Net tonight 8pm    a packet: header split, then
//                                               PacketAccepted and the steps of
//                                               its dispatch (packet_dispatch.h)
//   *** CONNECTED to KB1ABC                     ConnectNotice
//   $GPGGA,120000,4500.00,N,...                 NmeaLineHeard (GPS on the TNC port)
//   %123/ Q5                                    DfjrBearing
//   KIVU DE KB7DE 9!4500.00'09300.00(-x         rewritten, then as a packet
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kivu/decode/control.h"
#include "kivu/decode/message.h"
#include "kivu/decode/packet_line.h"
#include "kivu/decode/position.h"
#include "kivu/decode/position_tail.h"
#include "kivu/decode/status.h"
#include "shared/text/inline_text.h"

namespace platform {
class Clock;
}

namespace kivu {

struct StationTables;

// Lines longer than this are echoed on the bottom row and get their label shown.
inline constexpr std::size_t kEchoFrom = 12;

// What the header split reads.
struct HeaderContext {
  std::string own_call9;       // the own call blank-padded to 9 (PosList slot 0, columns 1-9)
  bool net_normal = true;      // not a net master or slave: the own call coming back is the own packet
  bool direct_only = false;    // digipeated packets are refused ("Via?")
  bool space_mode = false;
  bool meteor_scatter = false;
  bool gate_filter = false;    // packets through a GATE are refused ("GFL*")
  bool aea_tnc = false;        // the TNC writes ">" between all the calls
  bool special_mode = false;   // only "SPCL" traffic and acknowledgements
  std::string alt_net_to;      // only traffic to this destination head; "" any
  bool game_mode = false;      // only "GA" traffic
  bool other_filter = true;    // unknown destinations are refused ("To?")
};

// What the whole line's decoding reads besides the header's context.
struct DecodeContext {
  HeaderContext header;
  bool view_page = false;          // the VIEW page is showing
  bool dozing = false;
  bool tnc_side_active = true;     // the port carries the TNC (not the GPS side of a shared port)
  bool gps_on_tnc = false;         // a GPS shares the TNC port
  bool arnav_mode = false;
  bool dfjr_on_tnc = false;        // a DFjr bearing unit shares the TNC port
  bool nmea_pending = false;       // an NMEA position waits to be plotted
  bool nmea_waits_for_vtg = false; // the NMEA decoder waits for the VTG line of a fix

  // What the dispatch of an accepted packet reads.  The tables are only read,
  // as they stand when the line comes in; nullptr reads as empty tables.
  const StationTables* tables = nullptr;
  const platform::Clock* clock = nullptr;  // the hour and day a remote transmit-inhibit carries
  PositionContext position;                // the Zulu stamp, space or meteor scatter, Morse
  std::string local_stamp_sp = "000000 ";  // the local DDHHMM + blank of a traffic line
  bool dx_cluster_mode = false;
  std::string path_in_force;               // the TNC's path (" VIA RELAY,WIDE"): its first digipeater is watched
  int inhibit_guard = 0;                   // the key of the remote transmit-inhibit
  bool ping_quiet = false;                 // a ping sounded within the last 10 s
};

// The line as it now stands on the VIEW page (row above the bottom, column 2):
// its first 78 characters.
struct ViewPageLine {
  textutil::InlineText<78> text;
};
// The line echoed on the bottom row: its first 80 characters (more than the
// row shows), and whether the rest of the line holds a character below a
// blank (the junk filter shows a note instead of a line holding one).
struct BottomEcho {
  textutil::InlineText<80> text;
  bool below_blank_past_text = false;
};
// "*** CONNECTED to ...": a link to another station opens (terminal mode).
struct ConnectNotice {
  std::string notice;
};
// A line with "Z " at positions 46-47 from offset: a DX-cluster message line
// candidate; when it is taken, nothing more of the line is decoded.
struct DxMessageLine {
  std::string line;
  int offset = 0;
  std::string label;  // the bottom label the line keeps when it is taken
};
struct NmeaLineHeard {
  std::string line;
  int offset = 0;
  std::string call;
};
// ARNAV data after STX on a shared port, rewritten as a packet from the own call.
struct ArnavData {
  std::string line;
  int info_pos = 0;
};
struct DfjrBearing {
  std::string line;
  float bearing_deg = 0;
  int quality = 0;
};
// The own packet came back; digipeated_in_space: in space mode, after a
// digipeater, the success the operator waits for.
struct OwnPacketHeard {
  std::string line;
  bool digipeated_in_space = false;
};
// A destination equal to the own call: an old-style message to the operator.
struct MessageToOwnCall {
  std::string line;
  std::string text;     // the information field, at most 67 characters, control characters blanked
  std::string src_call;
};
// Differential GPS corrections (destination "DGPS").
struct DgpsCorrections {
  std::string info;
};
// The opponent's move of the game mode.
struct GameMove {
  int his_move = 0;
};
// An accepted packet: its dispatch starts here.  The packet itself, as its
// decoding left it, is DecodeOutput::packet; the steps below refer to it.
struct PacketAccepted {};

// The steps of the dispatch (kivu/decode/packet_dispatch.h), in their order.
// A DX-cluster message line at information position 46: given to the cluster
// mode, nothing more of the packet decoded.
struct DxLineInPacket {
  int info_pos = 0;
};
// ARNAV data in a packet (ARNAV mode, information starting with STX): the
// GPS input rewrites the line, then the rest of the dispatch is decoded anew.
struct ArnavInPacket {};
// A compressed mobile report, already rewritten as the text report it stands for.
struct CompressedMobileHeard {
  std::string line;      // the line as heard, compressed
  std::string src_call;  // blank-padded to 9
  bool alarm = false;    // a priority or emergency code: src_call becomes the alarm station
  std::string telemetry; // "T#TOK,...", "" none
  std::string traffic;   // the telemetry line for TrafficLog; "" none, or the last line holds it
  bool compare_at_station = false;  // the line went to the own call too: the station compares with the last line
};
// One thing a packet that may end the decoding asks for (kivu/decode/control.h).
struct ControlPacketHeard {
  ControlEvent control;
};
// The first digipeater of the path in force was heard (the SpaceAuto watch).
struct FirstDigipeaterHeard {};
// The source in LatestList: found at slot, or (slot -1) added as "NEW"; its
// header in DigiList outside DX-cluster mode.
struct StationHeard {
  textutil::InlineText<9> call;  // blank-padded to 9
  int slot = -1;
  bool digi_record = true;
  textutil::InlineText<79> header;  // the line up to the header ":", as far as DigiList (columns 2-80) holds it
  bool heard_direct = false;
};
// An identification (destination "ID..."): counted this hour.
struct IdentificationHeard {};
// A message (new or old form) taken apart (kivu/decode/message.h): a
// bulletin, traffic between others, a query, an acknowledgement, a reject or
// a message to us; start: the position before the addressee.
struct MessagePacketHeard {
  int start = 0;
  MessageHeard message;
};
// A kill of an object or item from the station that placed it: its PosList
// record (slot) redrawn with kind "-".
struct ObjectKilledByOwner {
  int slot = 0;
  std::string record;
};
// NMEA in a packet ("$"): the sender placed by the GPS input's decoder.
struct NmeaReportHeard {};
// Weather without a position ("_") from a station already known.
struct WeatherReportHeard {};
// A position report: the record the report gives, none when it fits neither
// form, and what it does to the station (kivu/decode/position_tail.h).
struct PositionReportHeard {
  std::optional<PositionHeard> heard;
  PositionVerdict verdict;
};
// DX-cluster mode: the report also for the cluster decoder.
struct ClusterReportHeard {};
// The station's latest text for the status store (kivu/decode/status.h):
// the record it becomes, none when nothing is stored.  In DX-cluster mode the
// cluster decoder may change what is kept, so the station judges it then.
struct StatusTextHeard {
  bool judged = true;
  std::optional<StatusHeard> status;
};
// The packet's dispatch is over: a position it gave is plotted.
struct PacketEnd {};

using DecodeEvent =
    std::variant<ViewPageLine, BottomEcho, ConnectNotice, DxMessageLine, NmeaLineHeard, ArnavData, DfjrBearing,
                 OwnPacketHeard, MessageToOwnCall, DgpsCorrections, GameMove, PacketAccepted, DxLineInPacket,
                 ArnavInPacket, CompressedMobileHeard, ControlPacketHeard, FirstDigipeaterHeard, StationHeard,
                 IdentificationHeard, MessagePacketHeard, ObjectKilledByOwner, NmeaReportHeard, WeatherReportHeard,
                 PositionReportHeard, ClusterReportHeard, StatusTextHeard, PacketEnd>;

struct DecodeOutput {
  bool finished = true;        // false: the line ends without a label (a connect notice)
  std::vector<DecodeEvent> events;
  // The line as decoding left it (cleaned, rewritten) and its bottom label,
  // as far as decoding decides it; for an accepted packet also what its
  // dispatch learnt.  One line for every kind, so nothing is copied back.
  PacketLine packet;

  const std::string& line() const { return packet.line; }
  std::string_view label() const { return packet.BottomLabel; }

  // Back to a fresh output, its strings and event list keeping their storage.
  void Clear();
};

// Decodes one received line.  A packet whose information field is "}" + a
// whole packet is decoded as that inner packet, its relay last in the path.
DecodeOutput Decode(const std::string& line, const DecodeContext& ctx);
// The same into out, which is cleared first: a receiver that keeps one output
// for all its lines allocates nothing for the output itself.
void Decode(const std::string& line, const DecodeContext& ctx, DecodeOutput& out);

// A report whose position comes compressed (kivu/decode/compressed_position.h)
// rewritten as the text report it stands for, its Type texts taken afresh;
// any other packet, and a "!KIV" control packet, stays as it is.  The dispatch calls it once the control
// packets ("!KIVU...") have had their turn.
void ExpandCompressed(PacketLine& pkt);

// The header split of a packet (pkt.line): SrcCall, GtPos, InfoPos,
// Destination, DestHead, Path, Accept and BottomLabel, with the events the
// header alone gives (own packet heard, message to the own call, DGPS, game
// move) appended to events.  A rejected packet keeps Accept 0 with its label:
// "No>:" (no ">" at positions 4..11), "Via?" (digipeated while direct-only),
// "My:" (own packet), "Hdr?" (no ":" in place or too short an information
// field), "GFL*" (through a GATE), "To?" (destination not accepted).
void DecodeHeader(PacketLine& pkt, const HeaderContext& ctx, std::vector<DecodeEvent>* events);

// The cleaning of a line: a "p1 " / "p2 " port prefix off, then characters
// that cannot start a line removed from the front (at most length - 1 of
// them) up to the first blank, "$", "%", "@", letter A-Z or digit; keep_stx
// also stops at an STX (ARNAV data on a shared port).
std::string CleanLine(const std::string& line, bool keep_stx);

// A "KIVU DE" position line without a packet header, rewritten as a packet
// from the call it names to "KIVU".  Other lines come back unchanged.
std::string RewriteKivuDe(const std::string& line);

}  // namespace kivu
