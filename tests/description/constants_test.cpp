/*
 * Exercises the workspace of constants from reading to rewriting, then the splitting and loading
 * of field lines. Statements of a constants file become entries; insere_wrkspace marks or adds an
 * entry under a line number, store_constant_piece appends values to the entry with that number,
 * and write_constants_file puts the result on disk. The workspace is shared state reached through
 * constants_workspace(), so an entry has to be declared before its pieces arrive. The field tests
 * work on text and on a logical file that is read line by line.
 */
#include "description/constants.h"

#include "files/logical_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using vorne::testing::read_file;
using vorne::testing::run_captured;
using vorne::testing::ScratchDir;
using vorne::testing::write_file;

class ConstantsTest : public ::testing::Test {
protected:
    std::string listing() {
        std::string out;
        for (const ConstantEntry& e : constants_workspace().entries)
            out += e.name + "=" + e.value + "[" + e.state + std::to_string(e.number) + "] ";
        return out;
    }

    ScratchDir dir;
    vorne::testing::TestRun run_;  // after dir: its files close before the directory goes
};

TEST_F(ConstantsTest, FileStatementsCommentsAndContinuations) {
    // Mixes both line endings on purpose. The & line continues the statement above it, so 10 and 0
    // make 100. The first = separates name and value, which lets S keep the one inside its quotes,
    // and LAST is valid with an empty value.
    write_file("c.cst",
               "-- a comment\r\n"
               "CONST MAXI = 10\r\n"
               "   &0\r\n"
               "  -- comment between\n"
               "CONST  S = 'a = b'\n"
               "NOBLANK\n"
               "VAR X = 1\n"
               "CONST Y 2\n"
               "CONST LAST=\n");
    // Three statements are wrong, yet the reading goes on to LAST: a bad statement is reported and
    // skipped, not fatal.
    auto out = run_captured([] { creer_liste_ctes_existantes("c.cst"); });
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(listing(), "MAXI=100[ 0] S='a = b'[ 0] LAST=[ 0] ");
    // Each bad statement: the file, the reason when there is one, the statement.
    const char* expected_order[] = {"LIGCSTINC", "c.cst", "LIGNTRAIT", "NOBLANK",
                                    "LIGCSTINC", "SYNTAXERR", "CONST",  "LIGNTRAIT", "VAR X = 1",
                                    "LIGCSTINC", "SYNTAXERR", "'='",    "LIGNTRAIT", "CONST Y 2"};
    // A search starts where the previous piece was found, which checks the order as well as the
    // presence. A repeated code such as LIGCSTINC must therefore turn up again beyond the pieces
    // listed in between.
    std::size_t at = 0;
    for (const char* piece : expected_order) {
        at = out.err.find(piece, at);
        ASSERT_NE(at, std::string::npos) << piece << "\n" << out.err;
    }

    // Unlike a bad statement, a file that cannot be opened ends the run.
    out = run_captured([] { creer_liste_ctes_existantes("absent.cst"); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("IMPOUVFIC"), std::string::npos);
}

TEST_F(ConstantsTest, DeclaredConstantsCollectTheirPieces) {
    write_file("c.cst", "CONST OLD = 1\nCONST KEEP = 2\n");
    creer_liste_ctes_existantes("c.cst");
    insere_wrkspace("J12 OLD");
    insere_wrkspace("J13 NEWC ");
    insere_wrkspace("J14 NEWC");  // still an insertion, now keyed by 14
    EXPECT_EQ(listing(), "OLD=[M12] KEEP=2[ 0] NEWC=[I14] ");

    struct Case {
        std::vector<const char*> pieces;
        const char* value;
    };
    // Pieces are joined with commas, and a piece starting with * is left out. A list whose
    // elements are all equal shrinks to that element, from the inside out: [1,[2,2]] becomes
    // [1,2], and [[1],[1]] becomes [1,1] and then 1.
    const Case cases[] = {
        {{"[", "1", "2", "]"}, "[1,2]"},
        {{"[", "4", "4", "4", "]"}, "4"},
        {{"[", "1", "[", "2", "2", "]", "]"}, "[1,2]"},
        {{"7", "* a note", "8"}, "7,8"},
        {{"[", "[", "1", "]", "[", "1", "]", "]"}, "1"},
    };
    for (const Case& c : cases) {
        // The new declaration clears what the previous case stored; without it the values would
        // pile up in OLD.
        insere_wrkspace("J12 OLD");
        for (const char* piece : c.pieces) store_constant_piece(std::string("J12 ") + piece);
        EXPECT_EQ(constants_workspace().by_name.at("OLD")->value, c.value) << c.pieces.size();
    }

    // Number 99 was never declared: the piece is reported and the run continues. A line that lacks
    // its piece or its name, as in the two checks after this one, is fatal.
    auto out = run_captured([] { store_constant_piece("J99 5"); });
    EXPECT_FALSE(out.ended);
    EXPECT_NE(out.err.find("INCLIGRIO"), std::string::npos);
    EXPECT_NE(out.err.find("LIGNTRAIT"), std::string::npos);
    out = run_captured([] { store_constant_piece("J12"); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("STXERRRIO"), std::string::npos);
    out = run_captured([] { insere_wrkspace("J12"); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("STXERRTDC"), std::string::npos);
}

TEST_F(ConstantsTest, TooLongValueIsReportedOnceAndNotWritten) {
    insere_wrkspace("J3 BIG");
    insere_wrkspace("J4 SMALL");
    store_constant_piece("J4 1");
    // Three such pieces push the value over the limit, and the later ones must not repeat the
    // message.
    const std::string piece(5000, 'x');
    auto out = run_captured([&] {
        store_constant_piece("J3 " + piece);
        store_constant_piece("J3 " + piece);
        store_constant_piece("J3 " + piece);
    });
    EXPECT_FALSE(out.ended);
    // Equal first and last positions mean that the code does not occur twice. They would also be
    // equal if it were absent, which the search for BIG guards against.
    EXPECT_EQ(out.err.find("CSTTOLONG"), out.err.rfind("CSTTOLONG"));
    EXPECT_NE(out.err.find("BIG"), std::string::npos);
    EXPECT_EQ(constants_workspace().by_name.at("BIG")->state, 'E');

    TdcHeader header;
    header.constants_file = "out.cst";
    header.execution_date = "today";
    header.tool_command = "cmd";
    // Language 1 writes the French comments, 2 in the next test the English ones. BIG, in state E,
    // gets an error comment but no CONST line.
    write_constants_file(header.constants_file, header, 1);
    const std::string rule = "--" + std::string(130, '-');
    // The literal is split after \xE9 because the c that follows is a hexadecimal digit and would
    // be taken into the escape. The lines end in \r\n whatever the platform.
    EXPECT_EQ(read_file("out.cst"),
              rule + "\r\n"
              "-- Date et heure d'ex\xE9" "cution du programme: today\r\n"
              "-- Commande de lancement de l'outil: cmd\r\n"
              "-- \r\n"
              "-- Erreur: constante trop longue:  BIG\r\n"
              "-- Insertion de SMALL\r\n" +
                  rule + "\r\nCONST SMALL=1\r\n");
}

TEST_F(ConstantsTest, RewrittenFileInEnglishWithOnlyComments) {
    write_file("c.cst", "-- nothing but comments\n");
    creer_liste_ctes_existantes("c.cst");
    EXPECT_TRUE(constants_workspace().entries.empty());
    write_file("d.cst", "CONST A = 1\n");
    creer_liste_ctes_existantes("d.cst");
    insere_wrkspace("J2 A");
    store_constant_piece("J2 5");
    // The date stays empty, so its comment line ends right after the colon and blank.
    TdcHeader header;
    header.constants_file = "d.cst";
    // Writes over the file the constants were read from; the entries are already in memory.
    write_constants_file("d.cst", header, 2);
    const std::string text = read_file("d.cst");
    EXPECT_NE(text.find("-- Program execution date and time : \r\n"), std::string::npos);
    EXPECT_NE(text.find("-- Modification of A\r\n"), std::string::npos);
    EXPECT_NE(text.find("CONST A=5\r\n"), std::string::npos);
    free_workspace();
    EXPECT_TRUE(constants_workspace().entries.empty());
}

TEST_F(ConstantsTest, FieldParts) {
    struct Case {
        const char* text;
        std::size_t max;
        std::vector<std::string> parts;
    };
    // Names are cut at ".." until a double quote is met, so X..Y".." is cut once. Parts beyond the
    // maximum are dropped, not joined to the last one: A..B..C..D with 2 gives A and B.
    const Case cases[] = {
        {"T..A..B", 5, {"T", "A", "B"}},
        {"\"a..b\"..c", 5, {"\"a..b\"..c"}},  // nothing cut after the first double quote
        {"X..Y\"..\"", 5, {"X", "Y\"..\""}},
        {"A..B..C..D", 2, {"A", "B"}},
        {"plain", 3, {"plain"}},
    };
    for (const Case& c : cases) EXPECT_EQ(field_parts(c.text, c.max), c.parts) << c.text;
}

TEST_F(ConstantsTest, FieldLinesFollowingAnArrayLine) {
    write_file("f.tdc", "A1 T INIT=1, VA=1\nK1 T..X FORM=D, INIT=T..1, VA=T..2\nK2 T..Y INIT=0, VA=0\nK3 T..Z INIT=0, VA=0\nV2 Z INIT=1,VA=1\n");
    ASSERT_EQ(open_logical_file("f", SLOT_TDC), 1);
    std::string line;
    // Takes the A line away first, since loading starts at the next unread line.
    read_logical_line(SLOT_TDC, line);
    // Three K lines follow but two are allowed, so K3 must remain unread.
    std::vector<FieldLine> fields = load_field_lines(SLOT_TDC, 2, 0, 3);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, "T..X");
    EXPECT_EQ(fields[0].format, "D");
    EXPECT_EQ(fields[0].initial, "T..1");
    EXPECT_EQ(fields[0].expected_parts, (std::vector<std::string>{"T", "2"}));
    EXPECT_EQ(fields[1].name_parts, (std::vector<std::string>{"T", "Y"}));
    read_logical_line(SLOT_TDC, line);
    EXPECT_EQ(line.substr(0, 2), "K3");  // the line past the maximum stays for the reader

    // K3 has just been consumed, which leaves V2 next. Finding no K line is not an error, and
    // looking at V2 must not consume it.
    fields = load_field_lines(SLOT_TDC, 9, 1, 3);
    EXPECT_TRUE(fields.empty());  // the next line is not a K line
    read_logical_line(SLOT_TDC, line);
    EXPECT_EQ(line.substr(0, 2), "V2");
}

}  // namespace
}  // namespace vorne
