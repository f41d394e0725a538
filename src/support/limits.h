// The sizes every text of a run is held to.
#pragma once

#include <cstddef>

namespace vorne {

constexpr std::size_t kTextMax = 8191;   // longest text of a fixed field
constexpr std::size_t kLineMax = 24575;  // longest logical line: the rest of a longer one is dropped

}  // namespace vorne
