// The three built-in message catalogues (common, library, generator) and their registration.
#pragma once

#include <cstddef>

namespace vorne {

struct CatalogueEntry {
    const char* code;
    const char* category;  // translation context; nullptr for the untranslated entries
    const char* text;      // English source text: %1 position prefix (left empty), %2 parameter
    const char* comment;   // translator comment (passed as the disambiguation); may be nullptr
};

struct Catalogue {
    const CatalogueEntry* entries;
    std::size_t size;
};

Catalogue modbas_catalogue();
Catalogue bibli_catalogue();
Catalogue postpro_catalogue();

// Registers the common, then the library, then the generator catalogue; each at most once.
void register_message_catalogues();

}  // namespace vorne
