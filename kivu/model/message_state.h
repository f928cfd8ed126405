#pragma once
// What the message receiver keeps between packets: the acknowledgement of a
// repeated message that goes out once more about 30 seconds later.
#include <string>

namespace kivu {

struct MessageState {
  std::string PendingAck;  // sender (9) + ":ack" + identifier; "" none
  int PendingAckCount = 0; // seconds counted since it was noted, in steps of 5
};

}  // namespace kivu
