/*
 * Turns a byte stream into KISS frames and frames back into bytes, and builds and reads the
 * set-hardware messages that keep a simulator in step with its host. Decoder::feed() collects
 * unescaped bytes and calls end_frame() at each FEND, which delivers the frame or counts it as
 * dropped. The decoding state is kept between calls, so a frame or even an escape pair may be
 * split across them.
 */
#include "shared/platform/kiss.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::kiss {
namespace {

constexpr std::uint8_t kPortShift = 4;
constexpr std::uint8_t kCommandMask = 0x0F;

// Relies on kSetHardware being the highest command and on the values below it having no gaps.
bool KnownCommand(std::uint8_t low_nibble) { return low_nibble <= static_cast<std::uint8_t>(Command::kSetHardware); }

void PutEscaped(std::uint8_t byte, std::string* out) {
  if (byte == kFend) {
    out->push_back(static_cast<char>(kFesc));
    out->push_back(static_cast<char>(kTfend));
  } else if (byte == kFesc) {
    out->push_back(static_cast<char>(kFesc));
    out->push_back(static_cast<char>(kTfesc));
  } else {
    out->push_back(static_cast<char>(byte));
  }
}

}  // namespace

void Decoder::feed(std::string_view bytes, std::vector<Frame>* frames) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == kFend) {
      end_frame(frames);
      continue;
    }
    // Only a FEND ends the hunt, so the tail of a frame already under way is counted and not taken
    // for a type byte.
    if (state_ == State::kHunting) {
      ++dropped_.stray_bytes;
      continue;
    }
    std::uint8_t value = byte;
    if (escaped_) {
      escaped_ = false;
      if (byte == kTfend)
        value = kFend;
      else if (byte == kTfesc)
        value = kFesc;
      else
        damaged_ = true;
    } else if (byte == kFesc) {
      escaped_ = true;
      continue;
    }
    // Past the limit bytes are discarded, which bounds frame_; the flag stays set until the next
    // FEND so that the cut frame is not delivered.
    if (frame_.size() < kMaxFrameBytes)
      frame_.push_back(static_cast<char>(value));
    else
      oversized_ = true;
  }
}

// A FEND: the frame gathered so far ends (empty ones are the resynchronising
// FENDs between frames).
void Decoder::end_frame(std::vector<Frame>* frames) {
  // A lone FESC leaves frame_ empty, so the flags are needed to tell it from an idle FEND.
  const bool had_bytes = !frame_.empty() || escaped_ || damaged_;
  if (escaped_) damaged_ = true;  // FESC FEND
  if (!had_bytes) {
    state_ = State::kInFrame;
  } else if (oversized_) {
    ++dropped_.oversized;
  } else if (damaged_) {
    ++dropped_.bad_escapes;
  } else {
    // frame_ holds at least the type byte here, since the empty and the unfinished escape cases
    // were taken above.
    const auto type = static_cast<std::uint8_t>(frame_[0]);
    const auto command = static_cast<std::uint8_t>(type & kCommandMask);
    if (type == 0xFF || !KnownCommand(command))
      ++dropped_.unknown;
    else
      frames->push_back({type >> kPortShift, static_cast<Command>(command), frame_.substr(1)});
  }
  state_ = State::kInFrame;
  escaped_ = damaged_ = oversized_ = false;
  frame_.clear();
}

std::string Encode(const Frame& frame) {
  std::string out(1, static_cast<char>(kFend));
  // The type byte can need escaping itself: port 12 with command 0 gives 0xC0, which is FEND, and
  // goes out as DB DC.
  PutEscaped(static_cast<std::uint8_t>(((frame.port & kCommandMask) << kPortShift) |
                                       static_cast<std::uint8_t>(frame.command)),
             &out);
  for (const char c : frame.data) PutEscaped(static_cast<std::uint8_t>(c), &out);
  out.push_back(static_cast<char>(kFend));
  return out;
}

namespace step {

Frame Message(std::string_view text) { return {0, Command::kSetHardware, std::string(text)}; }

std::string TimeText(double seconds) {
  char text[64];
  const auto [end, status] = std::to_chars(text, text + sizeof text, seconds);
  return status == std::errc() ? std::string(text, end) : "0";
}

bool TimeOf(const Frame& frame, std::string_view prefix, double* seconds) {
  if (frame.command != Command::kSetHardware || !frame.data.starts_with(prefix)) return false;
  const std::string_view number = std::string_view(frame.data).substr(prefix.size());
  double value = 0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character it cannot use and also accepts "inf" and "nan", so
  // "12.5x" and those two are turned down here, leaving *seconds as it was.
  if (status != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return false;
  *seconds = value;
  return true;
}

bool Is(const Frame& frame, std::string_view text) {
  return frame.command == Command::kSetHardware && frame.data == text;
}

}  // namespace step

}  // namespace platform::kiss
