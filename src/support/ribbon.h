// The ribbon: an append-only character store in which each distinct text is kept once
// and designated by a small handle.
#pragma once

#include <string>
#include <string_view>

namespace vorne {

struct RibbonText {
    RibbonText* next = nullptr;  // next text of the same bucket
    int start = 0;
    int length = 0;
};

struct Ribbon;  // opaque

// The run's ribbon.
RibbonText* ribbon_make(std::string_view text);
std::string ribbon_text(const RibbonText* handle);
// Given ribbon (created when *ribbon is null).
RibbonText* ribbon_intern(std::string_view text, Ribbon*& ribbon);
std::string ribbon_copy_out(const RibbonText* handle, const Ribbon* ribbon);
void ribbon_reset(Ribbon* ribbon);
void ribbon_destroy(Ribbon*& ribbon);
int ribbon_length(const Ribbon* ribbon);

}  // namespace vorne
