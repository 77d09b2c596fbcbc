/*
 * Multiplies the physical page count by the page size.
 */
#include "platform/system_memory.h"

#include <unistd.h>

double PhysicalMemoryBytes() {
  return static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGE_SIZE));
}
