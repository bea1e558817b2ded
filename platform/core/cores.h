#pragma once

// The processors this process may run on now (its affinity, which a
// container or taskset narrows), at least one: work shared among threads
// gets no more of them than can run.
int UsableCores();
