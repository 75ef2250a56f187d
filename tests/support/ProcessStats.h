#pragma once

#include <sys/types.h>

// What /proc says of another process, for the tests and benchmarks that
// measure the program from outside. Both give 0 once the process is gone.

// User + system CPU time so far, in milliseconds.
double processCpuMs(pid_t pid);

// Resident memory now, in MB.
double residentMb(pid_t pid);
