#pragma once

namespace engine::testing {

// Allocations made through operator new since the program started. Linking
// CountingAllocator.cpp replaces the global operator new of the whole executable.
long AllocationCount();

}  // namespace engine::testing
