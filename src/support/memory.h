// Checked allocation: running out of memory ends the run with ERRINTFCT "memory overflow".
#pragma once

#include <cstddef>

namespace vorne {

void* xmalloc(std::size_t size);
void* xcalloc(std::size_t count, std::size_t size);
void* xrealloc(void* memory, std::size_t size);
void xfree(void* memory);

// Installed as the std::new_handler at start-up so that every container allocation is checked too.
void install_memory_handler();

}  // namespace vorne
