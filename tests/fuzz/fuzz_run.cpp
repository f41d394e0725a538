// The whole run on a fuzzed description and trace. The input is two bytes of option bits,
// then the files separated by lines "%%": the TDC, the RIO, the RIO2 (read with -COMPARE),
// the coverage file (read with -CIO) and a constants file "t.cst" (read when the TDC names it
// in an E30 line). Every run must end through the reporter, leave no
// temporary file behind and leave no sanitizer report.
#include "fuzz_common.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorne::fuzz;
    if (size < 2) return 0;
    const unsigned flags = data[0];
    const unsigned more = data[1];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::vector<std::string_view> parts = split_at_marker(rest, "%%", 5);

    enter_scratch();
    clear_scratch();
    const char* names[] = {"t.tdc", "t.rio", "t.ri2", "t.cio", "t.cst"};
    for (std::size_t i = 0; i < parts.size(); ++i) write_file(names[i], parts[i]);

    std::vector<std::string> args = {"t", "t.ro"};
    if (flags & 0x01) args.emplace_back(flags & 0x02 ? "-COMPARE=STRICT" : "-COMPARE");
    static const char* const ra[] = {nullptr, "-RA=TEST", "-RA=COLLAPSE", "-RA=ERROR"};
    static const char* const va[] = {nullptr, "-VA=NOEVAL", "-VA=EVAL", "-VA=COMBINED"};
    static const char* const le[] = {nullptr, "-LE=FR", "-LE=FA", "-LE=GB"};
    if (const char* a = ra[(flags >> 3) & 3]) args.emplace_back(a);
    if (const char* a = va[(flags >> 5) & 3]) args.emplace_back(a);
    if (flags & 0x80) args.emplace_back("-CIO=t.cio");
    if (const char* a = le[more & 3]) args.emplace_back(a);
    if (more & 0x04) args.emplace_back("-LANDSCAPE");
    if (more & 0x10) args.emplace_back("-NOROD");
    if (flags & 0x04) setenv("VORNE_OPTION_RO", "1", 1); else unsetenv("VORNE_OPTION_RO");
    if (more & 0x08) setenv("VRN_ROD_KEEP_INIT", "1", 1); else unsetenv("VRN_ROD_KEEP_INIT");

    run_generator_in_process(args);
    check_no_temporary_left();
    return 0;
}
