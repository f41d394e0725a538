// Test-only debug form of the test model, so that tests assert verdicts, counts,
// repetition data, element blocks, families and stubs in one comparison.
#pragma once

#include <string>

#include "description/test_model.h"
#include "support/ribbon.h"

namespace vorne::testing {

inline const char* verdict_name(Verdict verdict) {
    switch (verdict) {
    case CORRECT: return "CORRECT";
    case INCORRECT: return "INCORRECT";
    case VIDE: return "VIDE";
    case ABORT: return "ABORT";
    }
    return "?";
}

inline std::string handle_text(const RibbonText* handle) {
    return handle ? ribbon_text(handle) : std::string("-");
}

// One line per record:
//   service <name> correct=<0|1> type=<text|->
//   family <name> <count>
//   test <verdict> rep=<count> factors=<text|-> blocks=<seq>:<code1>/<code2>,... [duration]
//   stub <number> max=<max_parameter> def=<text|->
//   include <text>
inline std::string dump_model() {
    const TestModel& m = test_model();
    std::string out;
    for (const ServiceEntry* s = m.services; s; s = s->next) {
        out += "service " + s->name + " correct=" + std::to_string(s->correct) +
               " type=" + handle_text(s->service_type) + "\n";
        for (const FamilyCount* f = s->families; f; f = f->next)
            out += "  family " + f->name + " " + std::to_string(f->count) + "\n";
        for (const TestEntry* t = s->tests; t; t = t->next) {
            out += std::string("  test ") + verdict_name(t->verdict) +
                   " rep=" + std::to_string(t->repetition_count) +
                   " factors=" + handle_text(t->repetition_factors) + " blocks=";
            for (const ElementBlock* b = t->element_blocks; b; b = b->next) {
                out += std::to_string(b->tdc_sequence) + ":" + std::to_string(b->exception_code1) +
                       "/" + std::to_string(b->exception_code2);
                if (b->next) out += ",";
            }
            if (t->duration != -1.0)
                out += " duration=" + std::to_string(t->duration) + "/" +
                       std::to_string(t->duration_decimals) + "/" + std::to_string(t->duration_unit);
            out += "\n";
        }
    }
    for (const StubEntry* st = m.stubs; st; st = st->next)
        out += "stub " + std::to_string(st->number) + " max=" + std::to_string(st->max_parameter) +
               " def=" + handle_text(st->definition) + "\n";
    for (const TextNode* n = m.includes.first; n; n = n->next) out += "include " + handle_text(n->text) + "\n";
    return out;
}

}  // namespace vorne::testing
