// Limits that leave the process short of one resource, so that a step which needs it fails
// as it would on a starved machine. Each holds for the rest of the process: call them in a
// child of the test's own. POSIX only.
#pragma once

namespace zt::testing {

// No new file descriptor can be had (RLIMIT_NOFILE at the lowest free number). False when
// the limit could not be set.
bool LeaveNoFreeDescriptor();

// Room for small allocations, none for a new thread's stack (RLIMIT_AS half a megabyte above
// what the process has mapped). False when the limit could not be set.
bool LeaveNoRoomForAThreadStack();

}  // namespace zt::testing
