#pragma once
// The form the station sends its messages in (Settings::MsgForm).  The
// configuration file has no place for it; the station's KIVU.INI keeps it
// (kivu/station/station_ini.h).
namespace kivu {

// Today's stations know a message only as ":" + addressee (9) + ":" + text;
// the old form, without the leading ":", is kept for a net of old stations.
enum class MessageForm { kNew, kOld };
inline constexpr MessageForm kDefaultMessageForm = MessageForm::kNew;

}  // namespace kivu
