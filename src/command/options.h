// The decoded command line: read-only after start-up.
#pragma once

#include <string>

namespace vorne {

struct CommandSyntax;

enum RaMode { NORA = 0, RA = 1, RA_TEST = 2, RA_COLLAPSE = 3, RA_ERR = 4 };
enum VaMode { NORM = 0, EXEC = 1, FULL = 2 };

struct OptionSet {
    std::string rio_root;
    std::string ro_file;
    int ra_mode = RA;
    int va_mode = EXEC;
    int language = 2;        // FR 0, FA 1, GB 2
    int env_language = 2;
    int compare = 0;
    int compare_strict = 0;
    int ro_output = 0;
    int rod_output = 1;
    int portrait = 1;
    int viewer_output = 1;
    std::string coverage_file;
    std::string studio_log_file;
    // Not a command-line option: on, the walks of both passes take their common case straight;
    // off, every case goes through the general walk, against which the straight one is tested.
    int straight_walks = 1;
};

// Fills the options from the command line; on an invalid command line reports CMDFATALE (fatal).
// options.env_language must be set before (from VORNELAN).
void analyse_command_line(int argc, char** argv, OptionSet& options);

// The generator's syntax description, as the decoder works from it (unfilled).
const CommandSyntax& generator_syntax();

}  // namespace vorne
