#include "viewer/rod_text.h"

#include <cstdint>
#include <cstring>

namespace vorne::viewer {

namespace {

// No byte at or above 0x80 and no control byte but the tab: the text is written as it is.
bool all_plain(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80 || (c < 0x20 && c != '\t')) return false;
    return true;
}

// Length of the UTF-8 sequence at bytes[i] and its code point; 0 when it is not a valid
// sequence (overlong forms, surrogates and values above U+10FFFF are not).
std::size_t utf8_sequence(std::string_view bytes, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Characters that XML 1.0 does not allow (and that the HTML parser reports): C0 controls
// other than the tab, U+FFFE, U+FFFF. The line ends are controls here too: a record is one
// line, so a CR inside it would come back as a line end from any XML parser.
bool forbidden(char32_t code) { return (code < 0x20 && code != '\t') || code == 0xFFFE || code == 0xFFFF; }

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    char32_t code;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence(bytes, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string_view clean_text(std::string_view raw, std::string& scratch) {
    if (all_plain(raw)) return raw;
    scratch.clear();
    scratch.reserve(raw.size() + 8);
    if (is_valid_utf8(raw)) {
        char32_t code;
        for (std::size_t i = 0; i < raw.size();) {
            const std::size_t length = utf8_sequence(raw, i, code);
            if (forbidden(code))
                scratch += kReplacement;
            else
                scratch.append(raw.data() + i, length);
            i += length;
        }
    } else {
        for (unsigned char c : raw) {
            if (forbidden(c))
                scratch += kReplacement;
            else
                append_utf8(scratch, c);  // Latin-1: the byte is the code point
        }
    }
    return scratch;
}

std::string clean_text(std::string_view raw) {
    std::string scratch;
    const std::string_view clean = clean_text(raw, scratch);
    return std::string(clean);
}

std::string quoted_for_message(std::string_view raw, std::size_t max) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (i == max) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out += '"';
    return out;
}

void append_html_escaped(std::string& out, std::string_view clean) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char* entity;
        switch (clean[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\'': entity = "&#39;"; break;
            default: continue;
        }
        out.append(clean.data() + start, i - start);
        out += entity;
        start = i + 1;
    }
    out.append(clean.data() + start, clean.size() - start);
}

void append_json_string(std::string& out, std::string_view clean) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(clean[i]);
        switch (c) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '<': out += "\\u003c"; continue;
            case '>': out += "\\u003e"; continue;
            case '&': out += "\\u0026"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        // U+2028 and U+2029 (E2 80 A8/A9) end a line in older script parsers.
        if (c == 0xE2 && i + 2 < clean.size() && static_cast<unsigned char>(clean[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(clean[i + 2]) == 0xA8 || static_cast<unsigned char>(clean[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(clean[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
            continue;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            continue;
        }
        out += static_cast<char>(c);
    }
    out += '"';
}

}  // namespace vorne::viewer
