/*
 * Builds and reads back the per-run model of services, families, tests, includes and stubs, with
 * helpers for value lists and text lists. Model records are created in deques and linked by raw
 * pointers, so callers do not delete them; value lists and text nodes come from new and need their
 * free functions. Reading goes through cursors kept in the model, so there is one walk of each
 * kind at a time. next_service also restarts the family and test walks, and the stub parameter
 * functions act on the stub selected last.
 */
#include "description/test_model.h"

#include "description/plain_fields.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "support/text.h"

namespace vorne {

TestModel& test_model() { return run_context<TestModel>(); }

// The deques release their own records; the include nodes come from new in append_text and need
// this call.
TestModel::~TestModel() { free_text_list(includes); }

// ---------------------------------------------------------------- services

ServiceEntry* create_service(std::string_view name) {
    // There is no look-up by name: two calls with the same name give two services, in call order.
    TestModel& m = test_model();
    m.service_store.emplace_back();
    ServiceEntry* service = &m.service_store.back();
    service->name = cut_text(name);
    if (m.last_service) m.last_service->next = service;
    else m.services = service;
    m.last_service = service;
    return service;
}

// Gives a null pointer once after the last service: with A and B the calls return A, B, null, then
// A again.
ServiceEntry* next_service() {
    TestModel& m = test_model();
    if (m.services_rewound) {
        m.service_cursor = m.services;
        m.services_rewound = false;
    } else if (m.service_cursor) {
        m.service_cursor = m.service_cursor->next;
    } else {
        m.service_cursor = m.services;  // the walk after the end starts again
    }
    // The inner walks belong to one service, so each step here makes them start afresh from the
    // service passed to their next call.
    m.family_restart = true;
    m.test_restart = true;
    return m.service_cursor;
}

void rewind_services() { test_model().services_rewound = true; }

// ---------------------------------------------------------------- families

void add_family_name(ServiceEntry* service, std::string_view name) {
    if (!service) return;
    TestModel& m = test_model();
    // The look-up uses the cut name, so names that differ only beyond kTextMax count as one
    // family.
    const std::string_view key = name.substr(0, kTextMax);
    // The index holds the list in the same byte order, so the entry before the insertion
    // point is the last family whose name is lower.
    auto found = service->family_index.lower_bound(key);
    if (found != service->family_index.end() && found->first == key) {
        ++found->second->count;
        return;
    }
    // With A and C present, B finds C and before is A, so the new record goes between them. At
    // begin() there is no predecessor to step back to, and null then means the head of the list.
    FamilyCount* before = found == service->family_index.begin() ? nullptr : std::prev(found)->second;
    m.family_store.emplace_back();
    FamilyCount* family = &m.family_store.back();
    family->name = key;
    family->count = 1;
    service->family_index.emplace_hint(found, family->name, family);
    if (before) {
        family->next = before->next;
        before->next = family;
    } else {
        family->next = service->families;
        service->families = family;
    }
}

// Views of the line: a name is copied only when it is new to the service.
void add_families(ServiceEntry* service, std::string_view text) {
    std::string_view rest = trimmed_view(text);
    for (;;) {
        // "b, ,a,b" gives a with count 1 and b with count 2: blank parts are skipped, and without
        // a comma the npos length takes the whole rest.
        const std::size_t comma = rest.find(',');
        const std::string_view part = trimmed_view(rest.substr(0, comma));
        if (!part.empty()) add_family_name(service, part);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

// The service counts only on the first call after a restart; later calls follow family_cursor
// whatever is passed. At the end the result is 0, name and count stay untouched, and the walk does
// not start again by itself.
int next_family(ServiceEntry* service, std::string& name, int& count) {
    TestModel& m = test_model();
    if (m.family_restart) {
        m.family_cursor = service ? service->families : nullptr;
        m.family_restart = false;
    }
    if (!m.family_cursor) return 0;
    name = m.family_cursor->name;
    count = m.family_cursor->count;
    m.family_cursor = m.family_cursor->next;
    return 1;
}

// ---------------------------------------------------------------- tests

TestEntry* append_test(ServiceEntry* service) {
    TestModel& m = test_model();
    m.test_store.emplace_back();
    TestEntry* test = &m.test_store.back();
    if (!service) return test;  // kept in the store, reachable by nobody
    if (!service->tests) {
        service->tests = test;
    } else {
        service->tests->last->next = test;
    }
    // The tail is kept in the first entry alone. For the first test, tests is already this entry,
    // so its last points to itself; later appends need no walk through the list.
    service->tests->last = test;
    return test;
}

TestEntry* next_test(ServiceEntry* service) {
    TestModel& m = test_model();
    if (m.test_restart) {
        m.test_cursor = service ? service->tests : nullptr;
        m.test_restart = false;
    }
    TestEntry* test = m.test_cursor;
    if (test) m.test_cursor = test->next;
    return test;
}

// The argument is not used: the list comes from the service given to the following next_test call.
void restart_tests(ServiceEntry*) { test_model().test_restart = true; }

ElementBlock* new_element_block(int tdc_sequence) {
    TestModel& m = test_model();
    m.element_store.emplace_back();
    ElementBlock* block = &m.element_store.back();
    block->tdc_sequence = tdc_sequence;
    return block;
}

// Only tdc_sequence is carried over; the exception codes of each copy start at -1. The order is
// kept, and an empty list gives null.
ElementBlock* copy_element_blocks(const ElementBlock* blocks) {
    ElementBlock* first = nullptr;
    ElementBlock* last = nullptr;
    for (const ElementBlock* b = blocks; b; b = b->next) {
        ElementBlock* copy = new_element_block(b->tdc_sequence);
        if (last) last->next = copy;
        else first = copy;
        last = copy;
    }
    return first;
}

// ---------------------------------------------------------------- includes

void add_include(std::string_view text) { append_text(test_model().includes, text); }

// The walk runs once: after the last include it keeps returning 0, as nothing here clears
// include_started.
int next_include(RibbonText*& handle) {
    TestModel& m = test_model();
    if (!m.include_started) {
        m.include_cursor = m.includes.first;
        m.include_started = true;
    }
    if (!m.include_cursor) return 0;
    handle = m.include_cursor->text;
    m.include_cursor = m.include_cursor->next;
    return 1;
}

// ---------------------------------------------------------------- stubs

void find_or_create_stub(int number) {
    // Leaves the stub in current_stub, on which raise_stub_parameters and the parameter text
    // functions then work, so a stub must be selected before they are called.
    TestModel& m = test_model();
    auto found = m.stub_index.lower_bound(number);
    if (found != m.stub_index.end() && found->first == number) {
        m.current_stub = found->second;
        return;
    }
    m.stub_store.emplace_back();
    StubEntry* stub = &m.stub_store.back();
    stub->number = number;
    // The predecessor in the sorted list is the index entry before the insertion point.
    if (found == m.stub_index.begin()) {
        stub->next = m.stubs;
        m.stubs = stub;
    } else {
        StubEntry* before = std::prev(found)->second;
        stub->next = before->next;
        before->next = stub;
    }
    m.stub_index.emplace_hint(found, number, stub);
    m.current_stub = stub;
}

// Keeps the highest number seen for the current stub: 2, 5, 3 leaves 5. The number comes back
// unchanged, even when no stub is selected.
int raise_stub_parameters(int number) {
    StubEntry* stub = test_model().current_stub;
    if (stub && stub->max_parameter < number) stub->max_parameter = number;
    return number;
}

void set_stub_definition(int number, std::string_view text) {
    TestModel& m = test_model();
    auto found = m.stub_index.find(number);
    if (found == m.stub_index.end()) return;
    m.current_stub = found->second;
    // The first definition stays; a later one only selects the stub.
    if (!found->second->definition) found->second->definition = ribbon_make(text);
}

void set_stub_parameter_text(int number, std::string_view text) {
    StubEntry* stub = test_model().current_stub;
    // raise_stub_parameters must have seen this number or a higher one first, otherwise the text
    // is dropped.
    if (!stub || number < 1 || number > stub->max_parameter) return;
    stub->parameter_texts[number] = ribbon_make(text);
}

RibbonText* get_stub_definition(int number) {
    TestModel& m = test_model();
    auto found = m.stub_index.find(number);
    if (found == m.stub_index.end()) return nullptr;
    // Reading selects too, so the get_stub_parameter_text calls that follow concern this stub.
    m.current_stub = found->second;
    return found->second->definition;
}

RibbonText* get_stub_parameter_text(int number) {
    StubEntry* stub = test_model().current_stub;
    if (!stub || number < 1 || number > stub->max_parameter) return nullptr;
    const auto found = stub->parameter_texts.find(number);
    return found == stub->parameter_texts.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------- value lists

ValueList* make_value_list(std::string_view source, int language) {
    // The caller owns the result and releases it with free_value_list. An empty source gives a
    // list with count -1, not null.
    ValueList* list = new ValueList();
    std::string text = trim_text(source);
    if (text.empty()) return list;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        std::string rest = text.substr(1, text.size() - 2);
        list->count = 0;
        while (!rest.empty()) {
            std::string before, after;
            split_top_level(rest, ",", before, after, language);
            if (after.size() >= rest.size()) after.clear();  // always progresses
            rest = std::move(after);
            // The check comes before anything is added, so text, marks and count stay in step and
            // cover whole values only.
            if (list->text.size() + before.size() + 1 > kTextMax) break;  // the fixed field is full
            // The source [ab,c] ends as the text "ab,c," with marks at offsets 2, 4 and 5 and a
            // count of 2.
            list->text += before;
            list->text += ',';
            list->marks.append(before.size(), ' ');
            list->marks += 'Z';
            ++list->count;
        }
        list->marks += 'Z';
        if (list->count == 0) {
            list->text = ",";
            list->marks = "Z";
        }
        return list;
    }
    list->text = cut_text(text);
    return list;
}

int NEW_ELEMENT(const ValueList* list, int n, std::string& out) {
    if (!list) {
        msg_report(MessageSeverity::INTERNAL, "ERRINTFCT", "NEW_ELEMENT");
        return 0;
    }
    // A text that is no list stands for each position, so n is ignored.
    if (list->count == -1) {
        out = trim_text(list->text);
        return 1;
    }
    int result = 1;
    // Past the end the last value is still delivered, but with result 0: n = 5 on [ab,c] reports
    // ELEMLISTE and gives c.
    if (list->count < n) {
        std::string shown = list->text.substr(0, list->text.empty() ? 0 : list->text.size() - 1);
        msg_report(MessageSeverity::ERROR, "ELEMLISTE", "[" + shown + "]");
        result = 0;
        n = list->count;
    }
    if (n < 1) n = 1;
    // The value starts after the (n-1)-th mark and ends before the next one.
    std::size_t start = 0;
    int marks_seen = 0;
    // For n = 2 on "ab,c," the mark at offset 2 is passed, so start is 3; the next mark is at 4
    // and the value is c.
    while (marks_seen < n - 1 && start < list->marks.size()) {
        if (list->marks[start] == 'Z') ++marks_seen;
        ++start;
    }
    std::size_t end = list->marks.find('Z', start);
    if (end == std::string::npos) end = list->text.size();
    // marks can be one longer than text, and substr throws when its start lies beyond the size.
    if (start > list->text.size()) start = list->text.size();
    if (end > list->text.size()) end = list->text.size();
    out = trim_text(std::string_view(list->text).substr(start, end - start));
    return result;
}

// Clearing the caller's pointer makes a second call harmless, as deleting null does nothing.
void free_value_list(ValueList*& list) {
    delete list;
    list = nullptr;
}

// ---------------------------------------------------------------- text lists

void append_text(TextList& list, std::string_view text) {
    TextNode* node = new TextNode();
    node->text = ribbon_make(text);
    if (list.last) list.last->next = node;
    else list.first = node;
    list.last = node;
}

void free_text_list(TextList& list) {
    for (TextNode* node = list.first; node;) {
        TextNode* next = node->next;
        delete node;
        node = next;
    }
    // Both ends are reset, so the list can be appended to again.
    list.first = list.last = nullptr;
}

}  // namespace vorne
