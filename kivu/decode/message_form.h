#pragma once
// The information field of the messages we send, in either form on the air.
//
//   new form (today's stations know only this one):
//     ":" + addressee blank-padded to 9 + ":" + text [+ "{" + identifier]
//     :KB8MSG   :hello there{5      :KB8MSG   :ack5      :BLN1     :net at 8{3
//   old form (a net of older stations; what the outgoing lines hold from
//   their column 4):
//     KB8MSG   :hello there{5       KB8MSG   :ack5       BLN1     :net at 8{3
//
// Messages, bulletins and announcements, acknowledgements, rejections, the
// automatic reply and the query answers all take the same shape; only the
// leading ":" differs.
#include <string>
#include <string_view>

#include "kivu/model/message_forms.h"

namespace kivu {

// The old-form text (addressee (9) + ":" + ...) in the chosen form.
std::string InMessageForm(MessageForm form, std::string_view old_form);

// A message, bulletin ("BLN" + a character) or announcement: the addressee
// is cut or blank-padded to 9; an empty id sends none.
std::string MessagePacket(MessageForm form, std::string_view addressee, std::string_view text,
                          std::string_view id = {});
// "ack" + identifier, "rej" + identifier.
std::string AckPacket(MessageForm form, std::string_view addressee, std::string_view id);
std::string RejectPacket(MessageForm form, std::string_view addressee, std::string_view id);

}  // namespace kivu
