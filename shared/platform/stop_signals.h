#pragma once
// For the device simulator tools: SIGINT and SIGTERM as a descriptor.

namespace platform {

// A descriptor that turns readable on SIGINT or SIGTERM, which are then no
// longer delivered the ordinary way; -1 on failure.  A shell starts
// background jobs with SIGINT ignored, and an ignored signal never reaches the
// descriptor, so the default disposition comes back first.
int StopSignalDescriptor();

}  // namespace platform
