/*
 * Appends and drops the raw texts that a service's references index, and finds a run's header
 * record by its code.
 */
#include "viewer/rod_model.h"

namespace vorne::viewer {

TextRef Service::add_text(std::string_view raw) {
    TextRef ref;
    ref.offset = static_cast<std::uint32_t>(arena.size());
    ref.size = static_cast<std::uint32_t>(raw.size());
    arena.append(raw.data(), raw.size());
    return ref;
}

void Service::clear() {
    arena.clear();
    name = type = TextRef{};
    coverage.clear();
    tests.clear();
    items.clear();
    notes_first = notes_end = 0;
    complete = false;
}

const std::string* RunInfo::field(std::string_view code) const {
    // With two records of one code, such as repeated FP lines, the first in file order is
    // returned.
    for (const HeaderField& f : header)
        if (f.code == code) return &f.text;
    return nullptr;
}

}  // namespace vorne::viewer
