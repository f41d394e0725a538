// The generator's own catalogue.
#include "messages/catalogues.h"

namespace vorne {

namespace {

constexpr const char* kFatal = "Fatal Error (postpro)";
constexpr const char* kError = "Error (postpro)";
constexpr const char* kInformation = "Information (postpro)";

// The translator comment names the code, so that a translator can tell entries apart.
#define ENTRY(code, category, text) {#code, category, text, "Error code is \"" #code "\""}
#define UNTRANSLATED(code, text) {#code, nullptr, text, nullptr}

// clang-format off
const CatalogueEntry kEntries[] = {
    ENTRY(LEXERRDDT, kFatal,       "%1lexical error : %2"),
    ENTRY(ILLCHAR,   kError,       "%1Illegal character : %2"),
    ENTRY(RIOMATCH,  kInformation, "%1TDC and RIO file signatures do not match"),
};
// clang-format on

#undef ENTRY
#undef UNTRANSLATED

}  // namespace

Catalogue postpro_catalogue() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace vorne
