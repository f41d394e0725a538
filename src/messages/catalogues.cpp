#include "messages/catalogues.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"

namespace vorne {

namespace {

struct Registration {
    bool modbas = false;
    bool bibli = false;
    bool postpro = false;
};

Registration& registration() { return run_context<Registration>(); }

// The done reference is the caller's flag: once set, a repeat call leaves the stored texts
// untouched.
void register_catalogue(const Catalogue& catalogue, bool& done) {
    if (done) return;
    done = true;
    for (std::size_t i = 0; i < catalogue.size; ++i) {
        const CatalogueEntry& entry = catalogue.entries[i];
        const QString text = entry.category ? translate(entry.category, entry.text, entry.comment)
                                            : QString::fromLatin1(entry.text);
        catalogue_store(entry.code, text);
    }
}

}  // namespace

void register_message_catalogues() {
    register_catalogue(modbas_catalogue(), registration().modbas);
    register_catalogue(bibli_catalogue(), registration().bibli);
    register_catalogue(postpro_catalogue(), registration().postpro);
}

}  // namespace vorne
