// The coverage file reader and its queries. The input is the coverage file, then optionally
// a line "%%" and the item names to ask about (one per line). The report and the result file
// are open, so that the copied blocks are written out as in a run.
#include "fuzz_common.h"

#include "files/logical_files.h"
#include "report/coverage.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorne;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = fuzz::split_at_marker(input, "%%", 2);

    fuzz::enter_scratch();
    fuzz::clear_scratch();
    fuzz::write_file("t.cio", parts[0]);
    fuzz::run_guarded([&] {
        open_logical_file("t", SLOT_RO);
        open_logical_file("t", SLOT_ROD);
        init_coverage("t.cio");
        std::string_view items = parts.size() > 1 ? parts[1] : std::string_view("item\n");
        long long number = 1;
        while (!items.empty()) {
            const std::size_t end = items.find('\n');
            const std::string_view item = items.substr(0, end);
            is_covered(number, item);
            is_covered(-1, item);
            number = (number * 3 + 1) % 1000003;
            if (end == std::string_view::npos) break;
            items.remove_prefix(end + 1);
        }
        for (long n : {0L, 1L, 2L, 3L, -1L}) {
            coverage_to_rod('O', n);
            coverage_to_rod('T', n);
            coverage_to_report('T', n);
            coverage_to_report('O', n);
        }
        coverage_to_rod('G', 0);
        coverage_to_report('G', 0);
        close_all_logical_files();
    });
    fuzz::check_no_temporary_left();
    return 0;
}
