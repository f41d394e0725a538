// The run order of the generator: start-up, command line, pass 1, processing, end.
#pragma once

namespace vorne {

// Runs the whole program; never returns normally (the run ends through end_process).
[[noreturn]] void run_generator(int argc, char** argv);

// Puts every module's state back to its start (in-process runs of tests and fuzz targets).
void reset_all_state();

}  // namespace vorne
