#pragma once

// The heap every program of ours runs on, set once before its first
// picture, page or worker thread; calling it again changes nothing.
void PrepareHeap();
