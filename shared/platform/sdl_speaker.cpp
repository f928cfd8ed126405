// The speaker as a square wave through SDL audio: each tone is queued behind
// the ones still sounding, so that tones follow each other in time (a tone
// given when the queue has drained starts at once).
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "shared/platform/clock.h"
#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

constexpr int kRate_hz = 22050;
constexpr int kBufferSamples = 512;
constexpr std::int16_t kAmplitude = 6000;   // about a fifth of full scale
constexpr double kLongestTone_s = 60;       // longer tones are cut to this
constexpr double kLowestTone_hz = 36;       // at or below: silence
constexpr double kHighestTone_hz = 20000;   // at or above: silence (the "rest")

class SdlSpeaker : public Speaker {
 public:
  // device 0: no audio device, every tone is silent.
  SdlSpeaker(std::shared_ptr<SdlSession> session, SDL_AudioDeviceID device, int rate_hz)
      : session_(std::move(session)), device_(device), rate_hz_(rate_hz) {}
  ~SdlSpeaker() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // A duration of 0 (or less) stops whatever is still sounding, as on the PC.
  void sound(double frequency_hz, double duration_ticks) override {
    if (device_ == 0) return;
    const double seconds = duration_ticks / Clock::kTicksPerSecond;
    if (!(seconds > 0)) {
      SDL_ClearQueuedAudio(device_);
      return;
    }
    const std::vector<std::int16_t> samples = SquareWave(frequency_hz, seconds, rate_hz_);
    if (samples.empty()) return;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(samples[0])));
  }

 private:
  std::shared_ptr<SdlSession> session_;  // keeps SDL up while the device is open
  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = kRate_hz;
};

// Standard error is sent to /dev/null while it lives.  The sound library
// under SDL prints a screenful of its own messages when it finds no sound
// card, and SDL gives no way to silence them; we say it in one line instead.
class QuietStandardError {
 public:
  QuietStandardError() {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    saved_fd_ = null_fd >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (saved_fd_ >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietStandardError() {
    if (saved_fd_ < 0) return;
    ::dup2(saved_fd_, STDERR_FILENO);
    ::close(saved_fd_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_fd_ = -1;
};

SDL_AudioDeviceID OpenAudio(int* rate_hz) {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its device watch would wake ten times a second for nothing
    return 0;
  }
  *rate_hz = got.freq;
  SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

std::vector<std::int16_t> SquareWave(double frequency_hz, double seconds, int rate_hz) {
  if (!(seconds > 0) || rate_hz <= 0) return {};
  const double length_s = std::min(seconds, kLongestTone_s);
  const auto count = static_cast<std::size_t>(std::llround(length_s * rate_hz));
  std::vector<std::int16_t> samples(count, 0);
  if (!(frequency_hz > kLowestTone_hz && frequency_hz < kHighestTone_hz)) return samples;
  const double cycles_per_sample = frequency_hz / rate_hz;
  for (std::size_t i = 0; i < count; ++i) {
    const double phase = std::fmod(static_cast<double>(i) * cycles_per_sample, 1.0);
    samples[i] = phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
  }
  return samples;
}

std::unique_ptr<Speaker> OpenSdlSpeaker(std::shared_ptr<SdlSession> session, std::string* warning) {
  int rate_hz = kRate_hz;
  const SDL_AudioDeviceID device = OpenAudio(&rate_hz);
  if (device == 0 && warning != nullptr) *warning = "no audio device: the speaker is silent";
  return std::make_unique<SdlSpeaker>(std::move(session), device, rate_hz);
}

}  // namespace platform
