// The messages we send, in the new or the old form.
#include "kivu/decode/message_form.h"

#include "shared/text/padded.h"

namespace kivu {

std::string InMessageForm(MessageForm form, std::string_view old_form) {
  return (form == MessageForm::kNew ? ":" : "") + std::string(old_form);
}

std::string MessagePacket(MessageForm form, std::string_view addressee, std::string_view text,
                          std::string_view id) {
  std::string old_form = textutil::Call9(addressee) + ":" + std::string(text);
  if (!id.empty()) old_form += "{" + std::string(id);
  return InMessageForm(form, old_form);
}

std::string AckPacket(MessageForm form, std::string_view addressee, std::string_view id) {
  return MessagePacket(form, addressee, "ack" + std::string(id));
}

std::string RejectPacket(MessageForm form, std::string_view addressee, std::string_view id) {
  return MessagePacket(form, addressee, "rej" + std::string(id));
}

}  // namespace kivu
