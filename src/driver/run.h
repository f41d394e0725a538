// The run order of the generator: start-up, command line, pass 1, processing, end.
#pragma once

namespace vorne {

// Runs the whole program in the run in progress (a RunState: one for each run, so that runs
// in one process, as tests and fuzz targets make them, share nothing); never returns normally
// (the run ends through end_process). straight_walks off sends every trace line through the
// general walks, against which the straight ones are tested.
[[noreturn]] void run_generator(int argc, char** argv, bool straight_walks = true);

}  // namespace vorne
