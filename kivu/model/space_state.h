#pragma once
// What automatic space mode and the operator's ping keep between passes.

namespace kivu {

struct SpaceState {
  // The hearing of the first digipeater that last brought the status forward,
  // so that one hearing does so once.  0 doubles as "never heard", which the
  // decoder's FirstDigiHeardTime also starts at.
  float ActedDigiHeardTime = 0;
  bool PingSent = false;   // a ping has gone out since start
  float LastPingSent = 0;  // clock time of the last ping sent
};

}  // namespace kivu
