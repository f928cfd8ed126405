// Message identifiers and acknowledgements.
#include "kivu/decode/message_id.h"

#include <algorithm>

namespace kivu {
namespace {

constexpr std::size_t kAckWordLength = 3;  // "ack", "rej"

bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameWord(std::string_view text, std::string_view lower_word) {
  return std::equal(text.begin(), text.end(), lower_word.begin(), lower_word.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b; });
}

// An identifier as it follows "{" or "ack": "MM", or "MM}" + "AA" (AA may be
// empty).  Nothing when MM or AA is no identifier.
struct IdParts {
  std::string id;
  std::string reply_ack;
};

std::optional<IdParts> ReadId(std::string_view tail) {
  const std::size_t close = tail.find('}');
  const std::string_view id = tail.substr(0, close);
  const std::string_view reply_ack = close == std::string_view::npos ? std::string_view() : tail.substr(close + 1);
  if (!IsMessageId(id) || (!reply_ack.empty() && !IsMessageId(reply_ack))) return std::nullopt;
  return IdParts{std::string(id), std::string(reply_ack)};
}

}  // namespace

bool IsMessageId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestMessageId && std::all_of(id.begin(), id.end(), IsLetterOrDigit);
}

MessageText ReadMessageText(std::string_view text) {
  const std::size_t brace = text.rfind('{');
  if (brace == std::string_view::npos) return {std::string(text), "", ""};
  const std::optional<IdParts> id = ReadId(text.substr(brace + 1));
  if (!id) return {std::string(text), "", ""};
  return {std::string(text.substr(0, brace)), id->id, id->reply_ack};
}

std::optional<AckText> ReadAckText(std::string_view text) {
  if (text.size() < kAckWordLength) return std::nullopt;
  AckText ack;
  if (SameWord(text.substr(0, kAckWordLength), "ack")) {
    ack.kind = AckKind::kAck;
  } else if (SameWord(text.substr(0, kAckWordLength), "rej")) {
    ack.kind = AckKind::kReject;
  } else {
    return std::nullopt;
  }
  const std::string_view rest = text.substr(kAckWordLength);
  if (rest.empty()) return ack;
  if (const std::optional<IdParts> id = ReadId(rest)) {
    ack.id = id->id;
  } else {
    ack.id.assign(1, rest.front());
    ack.whole = false;
  }
  return ack;
}

bool AcknowledgesOurs(std::string_view ours, const AckText& ack) {
  const std::string_view our_id = ours.substr(0, ours.find('}'));
  if (ack.id.empty() || ack.id != our_id) return false;
  // Only a one-character identifier of ours is answered by the single
  // character an unreadable acknowledgement gives.
  return ack.whole || our_id.size() == 1;
}

bool RepeatsMessage(std::string_view stored_text, std::string_view received_text) {
  const MessageText stored = ReadMessageText(stored_text);
  const MessageText received = ReadMessageText(received_text);
  if (stored.id.empty() || received.id.empty()) return stored_text == received_text;
  return stored.id == received.id && stored.text == received.text;
}

}  // namespace kivu
