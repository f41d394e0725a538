// The style sheet and the script of the results page, inline in every page. The page's
// content security policy allows exactly these two texts (by their SHA-256), and nothing
// from the network.
#pragma once

#include <string_view>

namespace vorne::viewer {

std::string_view page_style();
std::string_view page_script();

}  // namespace vorne::viewer
