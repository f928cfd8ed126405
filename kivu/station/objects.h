#pragma once
// The own objects on the air: the packet of an object record, the sending of
// the objects that are due on the growing repeat interval, and the uplink
// toggle that makes an entry an own object or stops sending it.
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu {

struct Station;

// The information field of an object: the name (9), "_" for a killed object
// (kind "_") or "*" for any other, then columns 12 on without trailing blanks.
std::string ObjectPacket(const Line80& record);

// The " O" countdown restarts at now + 600 s with no object showing, then
// every entry 1..PosCount of kind "+" or "_" goes through SendObject.
void SendAllObjects(Station& st);

// PosList entry slot as an object, when UplinksOn: sent when its time has
// passed and transmission is on, or when ForceXmt is "X".  An unforced send
// advances its repetition level (period × 1.6 + 2, held to the path limit).
void SendObject(Station& st, int slot);

// CMDS "UPlink": an own object ("+") becomes "*" and is no longer sent; any
// other entry becomes "+" and, with UplinksOn, is due now at level 8.  The
// own position (slot 0) is left alone.
void UplinkEntry(Station& st, int slot);

}  // namespace kivu
