/*
 * Turns a dispatch event into a short text, so that tests can compare a packet's steps as plain
 * strings. The event is a variant, and the function tries its alternatives one after another;
 * since a variant holds one at a time, the order of the tests does not affect the result. Optional
 * parts, such as an alarm or a traffic text, add words only when present, so a plain event gives a
 * short line.
 */
#pragma once
// The steps of a packet's dispatch as test text: one line per step, its kind
// and what it carries.
#include <string>
#include <variant>

#include "kivu/decode/decode.h"

namespace kivu::testing {

// An alternative with no branch here falls through to the empty string at the end, so a new kind
// of event needs its own branch to be visible in a test.
inline std::string Step(const DecodeEvent& event) {
  if (const auto* e = std::get_if<DxLineInPacket>(&event)) return "dx in packet at " + std::to_string(e->info_pos);
  if (std::holds_alternative<ArnavInPacket>(event)) return "arnav in packet";
  // The parentheses around the conditionals are needed: + binds tighter than ?:, so without them
  // the text built so far would become part of the condition.
  if (const auto* e = std::get_if<CompressedMobileHeard>(&event))
    return "compressed " + e->src_call + (e->alarm ? " alarm" : "") + (e->traffic.empty() ? "" : " traffic " + e->traffic) +
           (e->compare_at_station ? " compared at the station" : "");
  // The kind is printed as its number, so reordering that enum changes the expected texts.
  if (const auto* e = std::get_if<ControlPacketHeard>(&event))
    return "control " + std::to_string(static_cast<int>(e->control.kind)) + " " + e->control.text;
  if (std::holds_alternative<FirstDigipeaterHeard>(event)) return "first digipeater";
  // A negative slot means the station is not in the list yet. The header and "direct" are told
  // only with digi_record set, so heard_direct alone leaves no trace.
  if (const auto* e = std::get_if<StationHeard>(&event))
    return "station " + e->call.str() + (e->slot < 0 ? " new" : " at " + std::to_string(e->slot)) +
           (e->digi_record ? " header " + e->header.str() + (e->heard_direct ? " direct" : "") : "");
  if (std::holds_alternative<IdentificationHeard>(event)) return "identification";
  if (const auto* e = std::get_if<MessagePacketHeard>(&event)) {
    // Indexed by the message kind's number, so the words must keep the enum's order, and a kind
    // added there needs a word here or the lookup runs past the end.
    static const char* const kKinds[] = {"no text", "bulletin", "between others", "query", "ack", "reject", "to us"};
    return "message from " + std::to_string(e->start) + " " + kKinds[static_cast<int>(e->message.kind)] + " to " +
           e->message.addressee + (e->message.ack_id.empty() ? "" : " ack " + e->message.ack_id);
  }
  if (const auto* e = std::get_if<ObjectKilledByOwner>(&event))
    return "killed by owner " + std::to_string(e->slot) + " " + e->record;
  if (std::holds_alternative<NmeaReportHeard>(event)) return "nmea report";
  if (std::holds_alternative<WeatherReportHeard>(event)) return "weather report";
  // The event is sent even when no position was decoded, told as "none"; the verdict is read only
  // when there is one.
  if (const auto* e = std::get_if<PositionReportHeard>(&event))
    return "position " + (e->heard ? e->heard->plot_line + " " + std::string(e->verdict.label) +
                                         (e->verdict.store_status ? " status " + e->verdict.status_text : "") +
                                         (e->verdict.refresh_stamp ? " stamp" : "")
                                   : std::string("none"));
  if (std::holds_alternative<ClusterReportHeard>(event)) return "cluster report";
  if (const auto* e = std::get_if<StatusTextHeard>(&event)) {
    // Three outcomes stay apart: not judged yet and left to the station, judged with no status
    // found, and judged with a record. The order matters, as status is dereferenced after both
    // checks.
    if (!e->judged) return "status at the station";
    if (!e->status) return "no status";
    return "status " + e->status->record + (e->status->repeat ? " repeat" : "") +
           (e->status->to_traffic ? " traffic" : "") + (e->status->whole_line ? " whole line" : "");
  }
  if (std::holds_alternative<PacketEnd>(event)) return "end";
  return "";
}


}  // namespace kivu::testing
