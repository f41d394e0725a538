// Texts of a result file as written out: UTF-8 when the record's text is valid UTF-8, else
// Latin-1 (the accented French texts hold é as the byte 0xE9), and never a character that
// XML 1.0 forbids, so every file written from them parses.
#pragma once

#include <string>
#include <string_view>

namespace vorne::viewer {

// U+FFFD, which takes the place of a character that cannot be written out.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_valid_utf8(std::string_view bytes);

// The text as clean UTF-8: a view of raw itself when it needs no change, otherwise a view of
// scratch, which receives the converted text. Control characters other than the tab (the
// line ends included), U+FFFE and U+FFFF become U+FFFD.
std::string_view clean_text(std::string_view raw, std::string& scratch);
std::string clean_text(std::string_view raw);

// For messages on the console: printable ASCII kept, every other byte as "\xHH", cut after
// max bytes with "...".
std::string quoted_for_message(std::string_view raw, std::size_t max = 40);

// Writers of clean UTF-8 into the two outputs that are not XML.
void append_html_escaped(std::string& out, std::string_view clean);
// A JSON string literal that no HTML parser can read as the end of a script: <, >, & and the
// line and paragraph separators as \u escapes.
void append_json_string(std::string& out, std::string_view clean);

}  // namespace vorne::viewer
