#include "description/test_model.h"

#include "description/model_dump.h"
#include "support/ribbon.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using vorne::testing::dump_model;
using vorne::testing::run_captured;

class TestModelTest : public ::testing::Test {
protected:
    vorne::testing::TestRun run_;
};

// Follows the links directly, so the position that next_family keeps is left alone.
std::string families_of(ServiceEntry* service) {
    std::string out;
    for (FamilyCount* f = service->families; f; f = f->next)
        out += f->name + "(" + std::to_string(f->count) + ") ";
    return out;
}

TEST_F(TestModelTest, FamiliesStaySortedAndCounted) {
    struct Case {
        std::vector<const char*> texts;
        const char* expected;
    };
    const Case cases[] = {
        {{"B,A", "B,A", "A"}, "A(3) B(2) "},
        {{"", " , ,, ", "\t"}, ""},
        {{" A, B,,C "}, "A(1) B(1) C(1) "},
        {{"AB", "A", "ABC", "B", "A"}, "A(2) AB(1) ABC(1) B(1) "},  // a prefix sorts first
        {{"b,B,\xE9"}, "B(1) b(1) \xE9(1) "},                       // byte order, 8-bit last
    };
    for (const Case& c : cases) {
        run_.restart();
        ServiceEntry* service = create_service("S");
        for (const char* text : c.texts) add_families(service, text);
        EXPECT_EQ(families_of(service), c.expected) << c.texts.front();
    }
}

TEST_F(TestModelTest, ServiceWalkRestartsAfterTheEndAndResetsInnerWalks) {
    ServiceEntry* s1 = create_service("S1");
    ServiceEntry* s2 = create_service("S2");
    add_families(s1, "F1,F2");
    append_test(s1);
    append_test(s1);

    EXPECT_EQ(next_service(), s1);
    std::string name;
    int count = 0;
    ASSERT_EQ(next_family(s1, name, count), 1);
    EXPECT_EQ(name, "F1");
    // Moves the test walk off its start, so that the restart checked below can be seen.
    EXPECT_NE(next_test(s1), nullptr);
    EXPECT_EQ(next_service(), s2);
    EXPECT_EQ(next_service(), nullptr);
    EXPECT_EQ(next_service(), s1);  // after "none", the walk begins again
    // The service walk restarted the family and test walks.
    ASSERT_EQ(next_family(s1, name, count), 1);
    EXPECT_EQ(name, "F1");
    EXPECT_EQ(next_family(s1, name, count), 1);
    EXPECT_EQ(next_family(s1, name, count), 0);
    // Unlike the service walk, a finished family walk stays finished until something restarts it.
    EXPECT_EQ(next_family(s1, name, count), 0);
    EXPECT_NE(next_test(s1), nullptr);
    EXPECT_NE(next_test(s1), nullptr);
    EXPECT_EQ(next_test(s1), nullptr);
    restart_tests(s1);
    EXPECT_EQ(next_test(s1), s1->tests);

    // This step goes to S2. Without the rewind the next call would return null and not S1.
    next_service();
    rewind_services();
    EXPECT_EQ(next_service(), s1);
}

TEST_F(TestModelTest, AppendedTestsKeepTheLastLinkOnTheFirst) {
    ServiceEntry* service = create_service("S");
    TestEntry* first = append_test(service);
    // A lone test is its own last entry; each append then moves this link on the first entry.
    EXPECT_EQ(first->last, first);
    EXPECT_EQ(first->verdict, VIDE);
    EXPECT_EQ(first->duration, -1.0);
    EXPECT_EQ(first->repetition_count, 1u);
    TestEntry* second = append_test(service);
    TestEntry* third = append_test(service);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, third);
    EXPECT_EQ(first->last, third);
}

TEST_F(TestModelTest, StubTableIsSortedAndGuardsParameterNumbers) {
    for (int number : {12, 3, 40, 12, 7}) find_or_create_stub(number);
    std::string order;
    for (StubEntry* s = test_model().stubs; s; s = s->next) order += std::to_string(s->number) + " ";
    EXPECT_EQ(order, "3 7 12 40 ");
    EXPECT_EQ(test_model().current_stub->number, 7);

    set_stub_definition(99, "absent");  // no such stub: nothing
    EXPECT_EQ(test_model().current_stub->number, 7);
    set_stub_definition(12, "first");
    set_stub_definition(12, "second");
    EXPECT_EQ(ribbon_text(get_stub_definition(12)), "first");
    EXPECT_EQ(get_stub_definition(5), nullptr);

    find_or_create_stub(12);
    EXPECT_EQ(get_stub_parameter_text(1), nullptr);  // max_parameter still 0
    set_stub_parameter_text(1, "ignored");
    EXPECT_EQ(raise_stub_parameters(3), 3);
    raise_stub_parameters(2);  // never lowers
    EXPECT_EQ(test_model().current_stub->max_parameter, 3);
    EXPECT_EQ(get_stub_parameter_text(2), nullptr);  // never described
    set_stub_parameter_text(2, "P2");
    set_stub_parameter_text(4, "above the maximum");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(2)), "P2");
    EXPECT_EQ(get_stub_parameter_text(0), nullptr);
    EXPECT_EQ(get_stub_parameter_text(1), nullptr);
    EXPECT_EQ(get_stub_parameter_text(4), nullptr);
    raise_stub_parameters(5);  // raised after the first description: the table follows
    set_stub_parameter_text(5, "P5");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(5)), "P5");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(2)), "P2");
    // A parameter number read from the trace is a key, not a size: a number in the billions
    // costs what it describes.
    raise_stub_parameters(2000000000);
    set_stub_parameter_text(1999999999, "far");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(1999999999)), "far");
    EXPECT_EQ(get_stub_parameter_text(1999999998), nullptr);
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(5)), "P5");
}

TEST_F(TestModelTest, ValueListsAreReadByPosition) {
    // The count comes from the text and not from the second argument, which is also 3 for the
    // lists below that count -1 and 0. The stored text has no outer brackets or blanks around
    // elements, and a comma closes each element. The comma inside quotes does not split.
    ValueList* list = make_value_list("  [1, 'a,b', 3]  ", 3);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 3);
    EXPECT_EQ(list->text, "1,'a,b',3,");
    std::string value;
    EXPECT_EQ(NEW_ELEMENT(list, 1, value), 1);
    EXPECT_EQ(value, "1");
    EXPECT_EQ(NEW_ELEMENT(list, 2, value), 1);
    EXPECT_EQ(value, "'a,b'");
    // A position past the end is reported and returns 0 but does not end the run. The value is
    // then the last element, 3.
    auto out = run_captured([&] { EXPECT_EQ(NEW_ELEMENT(list, 5, value), 0); });
    EXPECT_FALSE(out.ended);
    EXPECT_NE(out.err.find("ELEMLISTE"), std::string::npos);
    EXPECT_NE(out.err.find("[1,'a,b',3]"), std::string::npos);
    EXPECT_EQ(value, "3");
    free_value_list(list);
    EXPECT_EQ(list, nullptr);

    // Without brackets the text is a single value, marked by the count -1, and any position
    // returns it.
    ValueList* single = make_value_list(" 7 ", 3);
    EXPECT_EQ(single->count, -1);
    EXPECT_EQ(NEW_ELEMENT(single, 9, value), 1);
    EXPECT_EQ(value, "7");
    free_value_list(single);

    ValueList* empty = make_value_list("[]", 3);
    EXPECT_EQ(empty->count, 0);
    EXPECT_EQ(empty->text, ",");
    out = run_captured([&] { EXPECT_EQ(NEW_ELEMENT(empty, 1, value), 0); });
    // The 7 left from the single value is cleared when the list has no elements.
    EXPECT_EQ(value, "");
    free_value_list(empty);

    out = run_captured([&] { NEW_ELEMENT(nullptr, 1, value); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("ERRINTFCT"), std::string::npos);
}

TEST_F(TestModelTest, IncludesAndTextListsKeepInsertionOrder) {
    add_include("a.h");
    add_include("b.h");
    // A null handle starts the walk. The handle itself holds the position, and at the end it does
    // not fall back to null, or the second call there would start over.
    RibbonText* handle = nullptr;
    ASSERT_EQ(next_include(handle), 1);
    EXPECT_EQ(ribbon_text(handle), "a.h");
    ASSERT_EQ(next_include(handle), 1);
    EXPECT_EQ(ribbon_text(handle), "b.h");
    EXPECT_EQ(next_include(handle), 0);
    EXPECT_EQ(next_include(handle), 0);

    TextList list;
    append_text(list, "x");
    append_text(list, "y");
    EXPECT_EQ(ribbon_text(list.first->text), "x");
    EXPECT_EQ(ribbon_text(list.last->text), "y");
    // Both ends are cleared, so no pointer to a freed entry remains in the list.
    free_text_list(list);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST_F(TestModelTest, ElementBlockCopiesAreFresh) {
    ElementBlock* a = new_element_block(4);
    // Set to something other than the default, so that the copy can show it is not carried over.
    a->exception_code1 = 6;
    a->next = new_element_block(9);
    // The whole chain is copied, but only the sequence numbers are taken: exception_code1 is back
    // at -1.
    ElementBlock* copy = copy_element_blocks(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->tdc_sequence, 4);
    EXPECT_EQ(copy->exception_code1, -1);
    ASSERT_NE(copy->next, nullptr);
    EXPECT_EQ(copy->next->tdc_sequence, 9);
    EXPECT_EQ(copy->next->next, nullptr);
    EXPECT_EQ(copy_element_blocks(nullptr), nullptr);
}

}  // namespace
}  // namespace vorne
