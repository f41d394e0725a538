// The test model: what pass 1 leaves behind for the evaluation pass and the report writer.
// Services in TDC order, their executed test instances with verdicts, their families,
// the include list and the stub table. Records live until the model is reset; pointers to
// them stay valid for the whole run.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/languages.h"
#include "support/ribbon.h"

namespace vorne {

enum Verdict : std::int32_t { CORRECT = 0, INCORRECT = 1, VIDE = 2, ABORT = 3 };

// Every text field holds at most 8191 characters (cut by the reader).
struct TdcHeader {
    std::string tool_command;          // C0
    std::string execution_date;        // H0 (only when empty), the trace's H line (always)
    std::string e0;                    // E0
    std::string module_name;           // E1
    std::string module_version;        // E2
    std::string services_type;         // E3
    std::string source_file;           // E4
    std::string source_version;        // E5
    std::string test_program;          // E6
    std::string test_program_version;  // E10
    std::string target_machine;        // E7
    std::string tool_version;          // E8
    std::string language;              // E9, first word
    std::string database_kind;         // E20
    std::string constants_file;        // E30
    int execution_date_from_trace = 0;  // 1 once the trace's H line set execution_date
};

struct FamilyCount {
    std::string name;            // trimmed family name
    FamilyCount* next = nullptr; // ascending byte order
    int count = 0;               // test executions of the service naming this family
};

struct ElementBlock {
    int tdc_sequence = 0;
    int exception_code1 = -1;  // -1 none, 5 expected exception not raised, 6 raised
    int exception_code2 = -1;  // same for the second trace
    ElementBlock* next = nullptr;
};

struct TestEntry {
    RibbonText* label = nullptr;  // set by the evaluation pass
    TestEntry* next = nullptr;
    Verdict verdict = VIDE;
    double duration = -1.0;  // -1.0: not measured
    std::uint32_t duration_decimals = 0;
    std::int32_t duration_unit = 0;  // 0 ms, 1 micro sec., 2 cycles, 3 tops, 4 nano sec.
    std::uint32_t repetition_count = 1;  // product on the first entry, 0 on further executions
    RibbonText* repetition_factors = nullptr;  // "3,2," on the first entry of a repeated test
    ElementBlock* element_blocks = nullptr;
    std::uint32_t tdc_sequence = 0;  // set by the evaluation pass
    TestEntry* last = nullptr;       // kept on the first entry of a service's list only
};

struct ServiceEntry {
    std::string name;
    RibbonText* service_type = nullptr;  // the S line after the service line, or null
    std::int32_t correct = 1;
    ServiceEntry* next = nullptr;
    FamilyCount* families = nullptr;  // sorted ascending, no duplicates
    TestEntry* tests = nullptr;       // in execution order; tests->last is the last entry
    std::uint32_t tdc_sequence = 0;   // set by the evaluation pass
    // The families by name, so that a service naming many families stays linear.
    std::map<std::string, FamilyCount*, std::less<>> family_index;
};

struct StubEntry {
    StubEntry* next = nullptr;  // stub numbers ascending
    int number = 0;
    int max_parameter = 0;
    RibbonText* definition = nullptr;
    // The descriptions by parameter number. A number comes from the trace, so it is only a
    // key: a stub whose highest parameter is numbered in the billions holds what was described.
    std::map<int, RibbonText*> parameter_texts;
};

struct TextNode {
    RibbonText* text = nullptr;
    TextNode* next = nullptr;
};

// Singly linked list of ribbon texts in insertion order.
struct TextList {
    TextNode* first = nullptr;
    TextNode* last = nullptr;  // appending costs one step
};

// A bracketed value list, read by position (1-based).
struct ValueList {
    std::string text;   // the values, each followed by ","; or the whole text when not a list
    std::string marks;  // 'Z' at each value's ending comma and just after the last, blank elsewhere
    int count = -1;     // number of values; -1 when the text is not a bracketed list
};

struct TestModel {
    TdcHeader header;

    ServiceEntry* services = nullptr;
    ServiceEntry* last_service = nullptr;
    ServiceEntry* service_cursor = nullptr;
    bool services_rewound = true;

    FamilyCount* family_cursor = nullptr;  // next family to give
    bool family_restart = true;

    TestEntry* test_cursor = nullptr;  // next test to give
    bool test_restart = true;

    TextList includes;
    TextNode* include_cursor = nullptr;
    bool include_started = false;

    StubEntry* stubs = nullptr;
    StubEntry* current_stub = nullptr;
    std::map<int, StubEntry*> stub_index;  // keeps stub look-ups logarithmic

    // Owning storage; deques never move their elements.
    std::deque<ServiceEntry> service_store;
    std::deque<FamilyCount> family_store;
    std::deque<TestEntry> test_store;
    std::deque<ElementBlock> element_store;
    std::deque<StubEntry> stub_store;

    TestModel() = default;
    TestModel(const TestModel&) = delete;
    TestModel& operator=(const TestModel&) = delete;
    ~TestModel();  // frees the include list's nodes
};

// The model of the run.
TestModel& test_model();

// Services and their iteration.
ServiceEntry* create_service(std::string_view name);
ServiceEntry* next_service();
void rewind_services();

// Families.
void add_family_name(ServiceEntry* service, std::string_view name);
void add_families(ServiceEntry* service, std::string_view text);
int next_family(ServiceEntry* service, std::string& name, int& count);

// Tests.
TestEntry* append_test(ServiceEntry* service);
TestEntry* next_test(ServiceEntry* service);
void restart_tests(ServiceEntry* service);

// Element blocks (records of the model; pass 1 links them).
ElementBlock* new_element_block(int tdc_sequence);
// A fresh copy of a block list, for the further executions of a repeated test.
ElementBlock* copy_element_blocks(const ElementBlock* blocks);

// Includes.
void add_include(std::string_view text);
int next_include(RibbonText*& handle);

// Stubs.
void find_or_create_stub(int number);
int raise_stub_parameters(int number);
void set_stub_definition(int number, std::string_view text);
void set_stub_parameter_text(int number, std::string_view text);
RibbonText* get_stub_definition(int number);
RibbonText* get_stub_parameter_text(int number);

// Value lists.
ValueList* make_value_list(std::string_view text, int language);
int NEW_ELEMENT(const ValueList* list, int n, std::string& out);
void free_value_list(ValueList*& list);

// Text lists.
void append_text(TextList& list, std::string_view text);
void free_text_list(TextList& list);

}  // namespace vorne
