// The whole command-line run, from the command line to the final progress
// line.
#pragma once

namespace driver {

// Returns the exit status of a run that ends normally (0); every failure
// stops the process with status 1 on its own.
int reza_Vadevudi(int argc, char** argv);

}  // namespace driver
