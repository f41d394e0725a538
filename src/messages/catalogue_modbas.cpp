// The common catalogue of the suite's base services.
#include "messages/catalogues.h"

namespace vorne {

namespace {

constexpr const char* kModbas = "Error-modbas";
// The common catalogue carries no translator comments, except where the translator must
// be told that the empty placeholders have to stay in the translation.
constexpr const char* kEmptyPlaceholders =
    "%1 and %2 are empty string, but must take place in the translation";

// clang-format off
const CatalogueEntry kEntries[] = {
    {"COPYRIGHT", nullptr, "%1%2",                                                nullptr},
    {"ENDERRNWR", kModbas, "End of execution with %1 error(s)",                   nullptr},
    {"ENDERRWAR", kModbas, "End of execution with %1 error(s) and %2 warning(s)", nullptr},
    {"ENDNOENWR", kModbas, "End of execution with 0 error and 0 warning%1%2",     kEmptyPlaceholders},
    {"ENDNOEWAR", kModbas, "End of execution with %1%2 warning(s)",               nullptr},

    // Held for the other tools of the suite.
    {"NOMESSDEF", kModbas, "Undefined message for code number %1",                nullptr},
    {"EROPFICMD", kModbas, "Incorrect option in option file: %1",                 nullptr},
    {"FICERROPN", kModbas, "File %1 opening problem",                             nullptr},
};
// clang-format on

}  // namespace

Catalogue modbas_catalogue() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace vorne
