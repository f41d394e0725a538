#include "messages/catalogues.h"

namespace vorne {

namespace {
constexpr const char* kModbas = "Error-modbas";
// clang-format off
const CatalogueEntry kEntries[] = {
    {"COPYRIGHT", nullptr, "%1%2", nullptr},
    {"ENDERRNWR", kModbas, "End of execution with %1 error(s)", "Error code is \"ENDERRNWR\""},
    {"ENDERRWAR", kModbas, "End of execution with %1 error(s) and %2 warning(s)", "Error code is \"ENDERRWAR\""},
    {"ENDNOENWR", kModbas, "End of execution with 0 error and 0 warning%1%2", "%1 and %2 are empty string, but must take place in the translation"},
    {"ENDNOEWAR", kModbas, "End of execution with %1%2 warning(s)", "Error code is \"ENDNOEWAR\""},
};
// clang-format on
}  // namespace

Catalogue modbas_catalogue() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace vorne
