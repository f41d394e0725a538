// Helpers shared by the fuzz targets and their replay executables: a private scratch
// directory, in-process runs that return from fatal and internal reports, and the check
// that no temporary file outlives a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::fuzz {

// Creates the scratch directory once (under TMPDIR), makes it current and sets KORVEXDIR
// when the environment has none. Every later call only makes it current again.
void enter_scratch();

// Writes a file of the scratch directory (binary, as given).
void write_file(const std::string& name, std::string_view data);

// Deletes every file and directory in the scratch directory.
void clear_scratch();

// Aborts (a finding) when a temporary file of the run (the temporary stem "vn<hex>_<hex>"
// followed by "tmp", ".vi1" or ".vi2") is still in the scratch directory.
void check_no_temporary_left();

// Runs body in a run of its own (every module starts anew and ends with it), with a
// process-end hook that throws and the message catalogues registered; returns the exit
// status, or -1 when body returned.
int run_guarded(const std::function<void()>& body);

// Runs the whole generator in-process, in a run of its own, on the given arguments (program
// name excluded).
int run_generator_in_process(const std::vector<std::string>& args);

// Splits data at every line that is exactly marker (the marker line itself is dropped);
// at most max_parts parts, the last one taking the rest.
std::vector<std::string_view> split_at_marker(std::string_view data, std::string_view marker,
                                              std::size_t max_parts);

}  // namespace vorne::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
