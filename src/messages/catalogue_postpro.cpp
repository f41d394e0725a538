#include "messages/catalogues.h"

namespace vorne {

namespace {
// clang-format off
const CatalogueEntry kEntries[] = {
    {"LEXERRDDT", "Fatal Error (postpro)", "%1lexical error : %2", "Error code is \"LEXERRDDT\""},
    {"ILLCHAR", "Error (postpro)", "%1Illegal character : %2", "Error code is \"ILLCHAR\""},
    {"RIOMATCH", "Information (postpro)", "%1TDC and RIO file signatures do not match", "Error code is \"RIOMATCH\""},
};
// clang-format on
}  // namespace

Catalogue postpro_catalogue() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace vorne
