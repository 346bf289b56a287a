// Progress of a long operation, reported step by step to whoever started it.
#pragma once

#include <functional>

// Called with 0, 1, 2, ... as each step of an operation is done, on the calling thread;
// an empty one reports nothing.
using Progress = std::function<void(int step)>;
