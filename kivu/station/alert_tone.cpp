/*
 * Turns an alert number into a run of tones on the speaker. AlertTone applies the doze and quiet
 * rules, PlayPattern picks the notes for the number, and Play hands them one by one to Tone. Tone
 * sleeps for the length of its note, so the caller is held until the whole pattern has ended.
 */
#include "kivu/station/alert_tone.h"

#include <initializer_list>

#include "kivu/model/station.h"

namespace kivu {
namespace {

struct Note {
  double freq_hz;
  double ticks;
};

constexpr double kPattern14Pause_s = 0.1;

void Play(Station& st, std::initializer_list<Note> notes, int times = 1) {
  for (int i = 0; i < times; ++i) {
    for (const Note& n : notes) Tone(st, n.freq_hz, n.ticks);
  }
}

void PlayPattern(Station& st, int number) {
  switch (number) {
    case 1:
    case 2: return Play(st, {{700, 1}});
    case 3: return Play(st, {{800, 3}, {400, 3}});
    case 4: return Play(st, {{800, 1}, {600, 1}});
    case 5: return Play(st, {{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}});
    case 6: return Play(st, {{1000, 0.8}, {1500, 0.8}});
    case 7: return Play(st, {{1000, 1}, {1500, 1}, {2250, 1}});
    case 8: return Play(st, {{200, 3}, {700, 3}, {1500, 3}});
    case 9: return Play(st, {{200, 3}, {700, 3}, {1500, 3}}, 3);
    case 10: return Play(st, {{800, 3}, {1600, 3}}, 5);
    case 11: return Play(st, {{1200, 4}, {2200, 5}, {700, 4}});
    case 12: return Play(st, {{800, 2}, {1900, 2}, {500, 2}});
    case 13: return Play(st, {{3000, 1}});
    case 14:
      for (int i = 0; i < 8; ++i) {
        Tone(st, 2000, 1);
        // Separates the eight beeps, and adds to the caller's wait after the last one too.
        st.platform.sleep(kPattern14Pause_s);
      }
      return;
    default: return;
  }
}

}  // namespace

void Tone(Station& st, double freq_hz, double ticks) {
  st.platform.speaker->sound(freq_hz, ticks);
  // Ticks become seconds here: 3 ticks at 18.2 a second wait about 0.165 s.
  st.platform.sleep(ticks / platform::Clock::kTicksPerSecond);
}

void AlertTone(Station& st, int number) {
  if (st.screen.Dozing) return;
  if (st.settings.QuietBeeps) {
    if (number == 1) Tone(st, 700, 0.3);
    return;
  }
  PlayPattern(st, number);
}

}  // namespace kivu
