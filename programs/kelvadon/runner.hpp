#pragma once

#include "programs/kelvadon/options.hpp"

namespace kelvadon {

// Runs the program as the options ask; returns the process's exit status.
int run(const Options& options);

}  // namespace kelvadon
