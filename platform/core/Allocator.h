#pragma once
// How the program asks the C library's allocator to keep memory it has freed.
//
// With glibc's defaults a block freed at the top of the heap is given back
// to the system as soon as 128 KB lie free there, and a large block is
// mapped and unmapped by itself, with a limit that moves with what was last
// freed. Report work frees and asks again for the same few hundred
// kilobytes at every page (the PDF writer's page buffer, the text layouts),
// so with those defaults the memory goes back and forth to the system
// thousands of times a report: a third of the time of a PDF export went to
// page faults and to the system calls that map and trim the heap, and which
// run paid for it depended on where a buffer happened to land.
//
// tuneAllocator() keeps up to 64 MB free at the top of the heap and serves
// blocks under 32 MB from the heap. It is called first thing in main (the
// program and the benchmarks that measure its report work), because the
// limits must hold before the heap has grown. Peak memory stays the same;
// releaseFreeMemory() hands what a long run freed back to the system once
// the run is over.

#include <QString>

namespace crix {

// Sets the limits above, unless the environment already sets the
// allocator's own (MALLOC_TRIM_THRESHOLD_, MALLOC_MMAP_THRESHOLD_,
// GLIBC_TUNABLES): a setting given from outside stays in force.
void tuneAllocator();

// The limits in force, in words, for a benchmark's output.
QString allocatorSettings();

// Gives the memory that lies free in the heap back to the system.
void releaseFreeMemory();

} // namespace crix
