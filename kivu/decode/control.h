#pragma once
// The packets that end the decoding at once, told without the station:
// queries, the symbols by SSID, the remote transmit-inhibit, the ping and
// the raw weather records (kivu/decode/control.cpp shows the forms).
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "kivu/decode/packet_line.h"

namespace kivu {

// What the control packets read.
struct ControlContext {
  bool own_symbol_weather = false;  // the own symbol (PosList slot 0, column 37) is "_"
  std::string hour;                 // the clock's hour, "HH"
  std::string day;                  // the clock's day of month, "DD"
  int inhibit_guard = 0;            // the key of the remote transmit-inhibit
  bool ping_quiet = false;          // a ping sounded within the last 10 s
};

enum class ControlKind {
  kGeneralQuery,  // "?KIVU?": answered
  kWeatherQuery,  // "?WX?" while the own symbol is "_": the position beacon soon
  kSsidTable,     // "!KIVU1<" + 15 symbols
  kInhibitShown,  // a remote transmit-inhibit of this hour: shown at row 12
  kInhibit,       // ... carrying the key of this day: transmitting stops
  kPing,          // "Ping! ": a tone
  kRawWeather,    // a raw weather record of length code `length`
};

struct ControlEvent {
  ControlKind kind;
  std::string text;  // kSsidTable: the 15 symbols; kInhibitShown: the information field
  int length = 0;    // kRawWeather: the length code
};

// The events of one packet: at most two (an inhibit shown, then taken),
// kept in place.
class ControlEvents {
 public:
  static constexpr std::size_t kMost = 2;
  void push_back(ControlEvent event) {
    if (count_ < kMost) events_[count_++] = std::move(event);
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  ControlEvent& operator[](std::size_t i) { return events_[i]; }
  const ControlEvent& operator[](std::size_t i) const { return events_[i]; }
  ControlEvent* begin() { return events_.data(); }
  ControlEvent* end() { return events_.data() + count_; }
  const ControlEvent* begin() const { return events_.data(); }
  const ControlEvent* end() const { return events_.data() + count_; }

 private:
  std::array<ControlEvent, kMost> events_;
  std::size_t count_ = 0;
};

// Whether pkt's first information character starts any of the forms: a
// packet that cannot be one costs nothing more.
bool MayBeControl(const PacketLine& pkt);

// The events of pkt (header split, types taken) in their order; ends is set
// when the decoding of the packet stops here.
ControlEvents DecodeControl(const PacketLine& pkt, const ControlContext& ctx, bool* ends);

// The raw weather length code of an information field of length chars: 46
// and 50 count as 42, 53 and 57 as 49, others as they are.
int RawWeatherLength(int length);

// A remote transmit-inhibit ("!KIVUM>" information) carries the key when its
// characters 19-20 are the hour, the numbers at 12-14 and 25-27 multiply to
// guard and its characters 32-33 are the day of month ("HH", "DD").
bool InhibitKeyMatches(const std::string& info, const std::string& hour, const std::string& day, int guard);

}  // namespace kivu
