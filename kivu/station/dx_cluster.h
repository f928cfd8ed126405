#pragma once
// DX-cluster mode at the station: the node's lines applied to the tables
// (traffic log, node users, spotted stations, the node's message list) and
// the call-sign prefix table, read from SYSTEM\DXcalls.dat at its first use.
// What each line means is decided by kivu/decode/dx_cluster_line.h.
#include <string>

#include "kivu/model/dx_cluster_state.h"

namespace kivu {

struct Station;
struct DecoderResult;

// A cluster line heard in DX-cluster mode, after the position decoder.
// destination is the header text between ">" and ":"; *info becomes the
// field as logged (broadcasts are cut to 75 characters).  A spot or location
// that gives a position fills result's PlotLine, CurPos and plot request; a
// broadcast withdraws the status store's permission.
void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result);

// The node's message list: true when DX-cluster mode takes the line (offset
// 0 the whole line, InfoPos the information field); it is stored once in
// DigiList, the 95th distinct line pushing out the oldest.
bool CheckDxMsgLine(Station& st, const std::string& line, int offset);

// DigiList's message-list lines into descending text order (the periodic
// pass, after a quiet spell of the TNC).
void OrderDxMsgs(Station& st);

// The prefix table, loaded at the first call; a missing or faulty file is
// reported once and the entries read before the fault are kept.
const dx::DxPrefixTable& DxPrefixes(Station& st);

// The position text (18 characters) of a prefix-table key, spread around its
// reference point; "" when the table has no point for it.
std::string LookupDxPrefix(Station& st, const std::string& key);

}  // namespace kivu
