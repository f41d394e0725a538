/*
 * Supplies the library messages as a constant table, handed out by pointer and count without
 * copying.
 */
#include "messages/catalogues.h"

namespace vorne {

namespace {
// Doubles as the translation context, so changing it detaches existing translations.
constexpr const char* kFatal = "Fatal Errors (bibli)";
// clang-format off
const CatalogueEntry kEntries[] = {
    {"CMDFATALE", kFatal, "%1Wrong command line %2", "Error code is \"CMDFATALE\""},
    {"IMPOUVFIC", kFatal, "%1Cannot open the file %2", "Error code is \"IMPOUVFIC\""},
    {"STARTEXEC", nullptr, "%1%2", nullptr},
};
// clang-format on
}  // namespace

Catalogue bibli_catalogue() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace vorne
