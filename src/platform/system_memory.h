#pragma once

// The machine's physical memory in bytes. Linux promises more memory than it has and ends the
// program when too much of it is touched, so commands that size a table from their input refuse
// a table larger than this before they allocate it.
double PhysicalMemoryBytes();
