#pragma once
// KISS framing between a host and a TNC: each frame is FEND, a type byte
// (high nibble the TNC's port, low nibble the command), the data, FEND.
// Inside a frame FEND is sent as FESC TFEND and FESC as FESC TFESC; the type
// byte is escaped the same way.  Commands: 0 data (an AX.25 frame without
// flags or checksum), 1 TXDELAY, 2 persistence, 3 slot time, 4 TX tail,
// 5 full duplex, 6 set hardware; type 0xFF leaves KISS mode.
//
// Quirks the decoder copes with: bytes before the first FEND (a TNC already
// talking when the link came up), runs of FENDs (sent to resynchronise),
// a FESC followed by anything but TFEND or TFESC, and frames of any length:
// the damaged and the oversized are counted and dropped whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kiss {

inline constexpr std::uint8_t kFend = 0xC0;
inline constexpr std::uint8_t kFesc = 0xDB;
inline constexpr std::uint8_t kTfend = 0xDC;
inline constexpr std::uint8_t kTfesc = 0xDD;

enum class Command : std::uint8_t {
  kData = 0,
  kTxDelay = 1,
  kPersistence = 2,
  kSlotTime = 3,
  kTxTail = 4,
  kFullDuplex = 5,
  kSetHardware = 6,
};

struct Frame {
  int port = 0;  // 0-15
  Command command = Command::kData;
  std::string data;
};

// The longest frame taken, type byte included: eight digipeaters and far
// more text than AX.25's usual 256 bytes.
inline constexpr std::size_t kMaxFrameBytes = 2048;

// What the decoder threw away since it was made.
struct Dropped {
  std::size_t stray_bytes = 0;  // outside any frame
  std::size_t bad_escapes = 0;  // frames with a FESC not followed by TFEND or TFESC
  std::size_t oversized = 0;    // frames longer than kMaxFrameBytes
  std::size_t unknown = 0;      // frames of a type byte that is no command (0xFF and 7-14 in the low nibble)
  bool operator==(const Dropped&) const = default;
};

class Decoder {
 public:
  // Appends every frame the bytes complete.
  void feed(std::string_view bytes, std::vector<Frame>* frames);
  const Dropped& dropped() const { return dropped_; }

 private:
  enum class State { kHunting, kInFrame };
  void end_frame(std::vector<Frame>* frames);

  State state_ = State::kHunting;
  bool escaped_ = false;
  bool damaged_ = false;
  bool oversized_ = false;
  std::string frame_;  // type byte and data, unescaped
  Dropped dropped_;
};

// One frame on the wire.
std::string Encode(const Frame& frame);

// Keeping step with a simulated clock.  A station headless on a simulated
// clock runs faster than real time; tncsim --kiss follows its time instead
// of the host's clock when asked.  The messages are set-hardware frames that
// only tncsim sends first, so that a real TNC never receives one:
//   tncsim -> host  "TNCSIM STEP?"      (on connect, repeated until answered)
//   host -> tncsim  "TNCSIM STEP 12.5"  (the host's time, each time it moves)
//                   "TNCSIM REAL"       (a host on a real clock: do not follow)
//   tncsim -> host  "TNCSIM STEPPED 12.5" (everything due by then was sent)
namespace step {
inline constexpr std::string_view kOffer = "TNCSIM STEP?";
inline constexpr std::string_view kStepPrefix = "TNCSIM STEP ";
inline constexpr std::string_view kReal = "TNCSIM REAL";
inline constexpr std::string_view kSteppedPrefix = "TNCSIM STEPPED ";
Frame Message(std::string_view text);
std::string TimeText(double seconds);  // exact: read back it gives the same double
// The time after prefix in a set-hardware frame; false when it is not that message.
bool TimeOf(const Frame& frame, std::string_view prefix, double* seconds);
bool Is(const Frame& frame, std::string_view text);
}  // namespace step

}  // namespace platform::kiss
