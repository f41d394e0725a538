// The constants file reader and the workspace it fills. The input is the constants file,
// then optionally a line "%%" and description lines handed to the workspace one by one
// (lines starting with "&" as continuation pieces, which also simplify the value they
// complete); the workspace is then written back.
#include "fuzz_common.h"

#include "description/constants.h"
#include "description/test_model.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorne;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = fuzz::split_at_marker(input, "%%", 2);

    fuzz::enter_scratch();
    fuzz::clear_scratch();
    fuzz::write_file("t.cst", parts[0]);
    fuzz::run_guarded([&] {
        creer_liste_ctes_existantes("t.cst");
        std::string_view lines = parts.size() > 1 ? parts[1] : std::string_view();
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            std::string_view line = lines.substr(0, end);
            if (line.size() > 8191) line = line.substr(0, 8191);
            if (!line.empty() && line[0] == '&') store_constant_piece(line.substr(1));
            else insere_wrkspace(line);
            if (end == std::string_view::npos) break;
            lines.remove_prefix(end + 1);
        }
        TdcHeader header;
        header.constants_file = "t.out";
        write_constants_file(header.constants_file, header, 2);
        free_workspace();
    });
    return 0;
}
