#pragma once

namespace zenthoria::ui {

// Keeps every large allocation (a decoded or scaled picture, a decoder's buffers) in a mapping of
// its own that goes back to the system when it is freed. glibc does so from 128 KiB, but the first
// such free raises that threshold to the freed size, and from then on pictures come from the heap,
// whose freed memory mostly stays with the process: over 20 rewards the game kept 7 MB more.
// Call first thing in main(). Does nothing without glibc.
void KeepLargeAllocationsMapped();

}  // namespace zenthoria::ui
