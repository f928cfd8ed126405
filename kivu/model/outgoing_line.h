#pragma once
// Reading and marking one OutMsgs line (see outgoing_messages.h for its
// columns).
#include <string>

#include "shared/text/basic.h"

namespace kivu::outgoing {

inline constexpr const char* kPlainPrefix = "To ";  // columns 1-3 without a named path
inline constexpr const char* kAckMark = "*ACK* ";   // columns 13-18 once acknowledged

inline std::string Addressee(const std::string& line) { return textutil::Mid(line, 4, 9); }

inline bool IsAcked(const std::string& line) { return textutil::Mid(line, 13, 6) == kAckMark; }

// "BLN" + a character: a bulletin or announcement.
inline bool IsBulletin(const std::string& line) { return Addressee(line).starts_with("BLN"); }

// "BLN" + a character below "A": a numbered bulletin, repeated without limit.
inline bool IsNumberedBulletin(const std::string& line) {
  return IsBulletin(line) && line.size() >= 7 && static_cast<unsigned char>(line[6]) < 'A';
}

// Lines to "MSG" and "REPLY" are never sent themselves.
inline bool IsSpecial(const std::string& line) {
  const std::string to = Addressee(line);
  return to.starts_with("MSG") || to.starts_with("REPLY");
}

inline void MarkAcked(std::string& line) {
  if (line.size() < 18) line.resize(18, ' ');
  line.replace(12, 6, kAckMark);
}

}  // namespace kivu::outgoing
