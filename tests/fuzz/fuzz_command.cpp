// The command line with an argument file. The input is the argument file, then optionally a
// line "%%" and the words of the command line (blank-separated). The command line is always
// given the argument file (as "@t.arg") after its own words. A few environment variables
// are set so that $NAME and %NAME% references expand, some of them to further references.
#include "fuzz_common.h"

#include "command/options.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorne::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = split_at_marker(input, "%%", 2);

    enter_scratch();
    clear_scratch();
    static bool environment_set = false;
    if (!environment_set) {
        setenv("VF", "value", 1);
        setenv("VFREF", "$VF%VF%$VFREF", 1);
        setenv("VFOPT", "-RA=TEST", 1);
        setenv("VFEMPTY", "", 1);
        environment_set = true;
    }
    write_file("t.arg", parts[0]);

    std::vector<std::string> words = {"vornepostpro"};
    if (parts.size() > 1) {
        std::istringstream line{std::string(parts[1])};
        for (std::string word; line >> word;) words.push_back(word);
    }
    words.emplace_back("@t.arg");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    run_guarded([&] {
        vorne::OptionSet options;
        vorne::analyse_command_line(static_cast<int>(words.size()), argv.data(), options);
    });
    return 0;
}
