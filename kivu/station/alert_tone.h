#pragma once
// The alert tones of the station on the PC speaker.  Durations are clock
// ticks of 1/18.2 s.  The program waits while a tone sounds, as it did when it
// drove the speaker itself, so tones follow each other in time.
namespace kivu {

struct Station;

// One of the patterns 1..14; any other number sounds nothing.  Nothing sounds
// while the screen dozes; in quiet mode (QuietBeeps) only pattern 1 sounds,
// as 700 Hz for 0.3 ticks.
void AlertTone(Station& st, int number);

// One tone: asks the speaker for it and waits its length.
void Tone(Station& st, double freq_hz, double ticks);

}  // namespace kivu
