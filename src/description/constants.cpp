/*
 * Keeps a list of named constants, updates their values from numbered lines and writes the list
 * back as CONST statements. creer_liste_ctes_existantes loads the existing file, insere_wrkspace
 * ties a name to a number, and store_constant_piece uses that number to build the value, so a
 * constant's name line must come before its pieces. These steps share one ConstantsWorkspace,
 * whose two indexes hold iterators into the entry list. write_constants_file must run before
 * free_workspace, which empties that list. Separately, load_field_lines reads description lines
 * from a logical file and has field_parts cut their texts.
 */
#include "description/constants.h"

#include "description/tdc_reader.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "support/text.h"

#include <cstdio>

namespace vorne {

namespace {

ConstantsWorkspace& workspace_instance() { return run_context<ConstantsWorkspace>(); }

// Summary texts of the rewritten file, by report language: FR, FA, GB.
struct SummaryText {
    const char* texts[3];
};
// The accented literal is cut in two after \xE9 because a hexadecimal escape takes in every hex
// digit that follows, and the "c" of "cution" is one.
constexpr SummaryText kDateLabel = {{"Date et heure d'execution du programme",
                                     "Date et heure d'ex\xE9" "cution du programme",
                                     "Program execution date and time "}};
constexpr SummaryText kCommandLabel = {{"Commande de lancement de l'outil",
                                        "Commande de lancement de l'outil",
                                        "Command line of the tool"}};
constexpr SummaryText kTooLongText = {{"Erreur: constante trop longue: ",
                                       "Erreur: constante trop longue: ",
                                       "Error: too long constant: "}};
constexpr SummaryText kInsertText = {{"Insertion de", "Insertion de", "Insertion of"}};
constexpr SummaryText kModifyText = {{"Modification de", "Modification de", "Modification of"}};

const char* summary(const SummaryText& text, int language) {
    // A language outside 0 to 2 falls back to the English text.
    return text.texts[language >= 0 && language <= 2 ? language : 2];
}

std::list<ConstantEntry>::iterator append_entry(ConstantsWorkspace& w, ConstantEntry entry) {
    auto it = w.entries.insert(w.entries.end(), std::move(entry));
    // A std::list keeps its iterators valid while it grows, which lets both indexes store them.
    // emplace leaves an existing key alone, whereas the number index below is overwritten by the
    // latest entry. Number 0 means no number yet and is not indexed.
    w.by_name.emplace(it->name, it);  // the first entry of a name is the one found
    if (it->number != 0) w.by_number[it->number] = it;
    return it;
}

void handle_statement(const std::string& statement, std::string_view file_name) {
    ConstantsWorkspace& w = workspace_instance();
    std::size_t blank = statement.find_first_of(" \t");
    if (blank == std::string::npos) {
        msg_warning("LIGCSTINC", file_name);
        msg_warning("LIGNTRAIT", statement);
        return;
    }
    if (statement.compare(0, blank, "CONST") != 0) {
        msg_warning("LIGCSTINC", file_name);
        msg_warning("SYNTAXERR", "CONST");
        msg_warning("LIGNTRAIT", statement);
        return;
    }
    std::string rest = statement.substr(blank + 1);
    // The first "=" separates name and value, so the value itself may contain further ones.
    std::size_t equal = rest.find('=');
    if (equal == std::string::npos) {
        msg_warning("LIGCSTINC", file_name);
        msg_warning("SYNTAXERR", "'='");
        msg_warning("LIGNTRAIT", statement);
        return;
    }
    ConstantEntry entry;
    entry.name = cut_text(trim_text(std::string_view(rest).substr(0, equal)));
    entry.value = cut_text(trim_text(std::string_view(rest).substr(equal + 1)));
    append_entry(w, std::move(entry));
}

}  // namespace

ConstantsWorkspace& constants_workspace() { return workspace_instance(); }

void creer_liste_ctes_existantes(std::string_view file_name) {
    std::FILE* file = open_file_for_reading(file_name);
    if (!file) msg_fatal("IMPOUVFIC", file_name);
    std::string line;
    std::string statement;
    while (read_physical_line(file, line, kLineMax + 1)) {
        std::string trimmed = trim_text(line);
        // A comment line does not end the statement being gathered; a continuation may still
        // follow it.
        if (trimmed.compare(0, 2, "--") == 0) continue;
        if (!trimmed.empty() && trimmed[0] == '&') {
            statement += trim_text(std::string_view(trimmed).substr(1));
            continue;
        }
        // A statement is complete only when a line that does not continue it arrives: "CONST A=1,"
        // followed by "&2" is handled as "CONST A=1,2". That is why the last one is handled after
        // the loop.
        if (!statement.empty()) handle_statement(statement, file_name);
        statement = trimmed;
    }
    if (!statement.empty()) handle_statement(statement, file_name);
    close_file(file_name, file, 0);
}

void insere_wrkspace(std::string_view line) {
    ConstantsWorkspace& w = workspace_instance();
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) msg_fatal("STXERRTDC", "");
    std::uint32_t number = 0;
    // The first character is skipped and the digits up to the blank are read: "X12 NAME" gives
    // number 12 and name NAME.
    for (std::size_t i = 1; i < blank && line[i] >= '0' && line[i] <= '9'; ++i)
        number = number * 10 + static_cast<std::uint32_t>(line[i] - '0');
    std::string name = cut_text(trim_text(line.substr(blank + 1)));
    auto found = w.by_name.find(name);
    if (found != w.by_name.end()) {
        ConstantEntry& entry = *found->second;
        // The entry's old number must stop leading to it, or pieces sent under that number would
        // still reach this constant.
        if (entry.number != 0 && entry.number != number) w.by_number.erase(entry.number);
        entry.number = number;
        entry.value.clear();
        // Zero makes the next piece start the value afresh instead of being appended to it.
        entry.pieces = 0;
        // A constant inserted earlier stays an insertion in the summary. Any other state becomes
        // 'M', including 'E', so a value that was too long gets a new start.
        if (entry.state != 'I') entry.state = 'M';
        w.by_number[number] = found->second;
        return;
    }
    ConstantEntry entry;
    entry.name = name;
    entry.state = 'I';
    entry.number = number;
    append_entry(w, std::move(entry));
}

void store_constant_piece(std::string_view line) {
    ConstantsWorkspace& w = workspace_instance();
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) msg_fatal("STXERRRIO", "");
    std::uint32_t number = 0;
    for (std::size_t i = 1; i < blank && line[i] >= '0' && line[i] <= '9'; ++i)
        number = number * 10 + static_cast<std::uint32_t>(line[i] - '0');
    std::string piece = trim_text(line.substr(blank + 1));
    auto found = w.by_number.find(number);
    if (found == w.by_number.end()) {
        msg_warning("INCLIGRIO", line);
        msg_warning("LIGNTRAIT", line);
        return;
    }
    ConstantEntry& entry = *found->second;
    // Once a constant has been marked too long, its later pieces are ignored, so the warning comes
    // once and the entry stays out of the CONST statements.
    if (entry.state == 'E') return;
    if (entry.value.size() + piece.size() >= kTextMax + 1) {
        msg_warning("CSTTOLONG", entry.name);
        entry.state = 'E';
        return;
    }
    // The first piece replaces the value as it stands, with no test on its first character.
    if (entry.pieces == 0) {
        entry.value = piece;
        entry.pieces = 1;
        return;
    }
    // Read before the value changes: right after "[" no comma is wanted, so "[" and "1" join as
    // "[1", and another "1" makes "[1,1".
    const bool after_open = !entry.value.empty() && entry.value.back() == '[';
    if (!piece.empty() && piece[0] == '*') return;
    if (!piece.empty() && piece[0] == ']') {
        entry.value += piece;
        // Each closing bracket may fold the group it ends: "[1,1" plus "]" gives "[1,1]", which is
        // reduced to "1".
        simplifier_valeur_constante(entry.value);
        return;
    }
    if (!after_open) entry.value += ',';
    entry.value += piece;
    // Opening brackets are not counted as pieces.
    if (piece.empty() || piece[0] != '[') ++entry.pieces;
}

void simplifier_valeur_constante(std::string& value) {
    // The last "[" opens the innermost group still written out. Inner groups have been tried at
    // their own closing bracket, so in "[[1,1]" only "[1,1]" is folded, leaving "[1".
    std::size_t open = value.rfind('[');
    if (open == std::string::npos) msg_internal("ERRINTFCT", "simplifier_valeur_constante");
    std::string tail = value.substr(open);
    if (tail.size() < 2 || tail.back() != ']') return;
    std::string inside = tail.substr(1, tail.size() - 2);
    // A bracket left inside means that an inner group could not be folded, as in "[[1,2],[1,2]]";
    // the value then stays as it is.
    if (inside.find_first_of("[]") != std::string::npos) return;
    std::size_t comma = inside.find(',');
    // Without a comma this is the whole content, the loop is skipped and "[5]" becomes "5".
    const std::string first = inside.substr(0, comma);
    while (comma != std::string::npos) {
        std::size_t next = inside.find(',', comma + 1);
        std::string item = inside.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        if (item != first) return;
        comma = next;
    }
    value.replace(open, std::string::npos, first);
}

void write_constants_file(std::string_view, const TdcHeader& header, int language) {
    const std::string& name = header.constants_file;
    std::FILE* file = open_file_for_writing(name);
    if (!file) msg_fatal("IMPOUVFIC", name);
    // Each heading line starts with "--", which creer_liste_ctes_existantes skips when the file is
    // read again.
    const std::string rule = "--" + std::string(130, '-');
    write_line(name, file, rule);
    write_line(name, file, std::string("-- ") + summary(kDateLabel, language) + ": " + header.execution_date);
    write_line(name, file, std::string("-- ") + summary(kCommandLabel, language) + ": " + header.tool_command);
    write_line(name, file, "-- ");
    for (const ConstantEntry& entry : workspace_instance().entries) {
        switch (entry.state) {
        case 'E': write_line(name, file, std::string("-- ") + summary(kTooLongText, language) + " " + entry.name); break;
        case 'I': write_line(name, file, std::string("-- ") + summary(kInsertText, language) + " " + entry.name); break;
        case 'M': write_line(name, file, std::string("-- ") + summary(kModifyText, language) + " " + entry.name); break;
        default: break;
        }
    }
    write_line(name, file, rule);
    // Entries are written in list order, so loaded constants keep their places and inserted ones
    // follow at the end.
    for (const ConstantEntry& entry : workspace_instance().entries)
        if (entry.state != 'E') write_line(name, file, "CONST " + entry.name + "=" + entry.value);
    close_file(name, file, 0);
}

void free_workspace() {
    ConstantsWorkspace& w = workspace_instance();
    // Saved first because the assignment below resets the whole workspace, and this one field has
    // to survive it.
    const int seen = w.constants_line_seen;
    w = ConstantsWorkspace();
    w.constants_line_seen = seen;
}

std::vector<std::string> field_parts(std::string_view text, std::size_t max_parts) {
    std::vector<std::string> parts;
    const std::size_t quote = text.find('"');
    std::size_t start = 0;
    for (;;) {
        std::size_t dots = text.find("..", start);
        // Dots after the first quote belong to a string: T..F.."a..b" gives T, F and "a..b".
        if (dots == std::string_view::npos || (quote != std::string_view::npos && dots >= quote)) break;
        // The scan goes on past max_parts but drops the surplus: with a limit of 2, "A..B..C"
        // gives A and B.
        if (parts.size() < max_parts) parts.emplace_back(text.substr(start, dots - start));
        start = dots + 2;
    }
    if (parts.size() < max_parts) parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<FieldLine> load_field_lines(int slot, long long max_index_number,
                                        long long max_index_commas, int language) {
    std::vector<FieldLine> lines;
    // A negative count is taken as 0, so at least two parts can be kept.
    const std::size_t max_parts = static_cast<std::size_t>(max_index_commas < 0 ? 0 : max_index_commas) + 2;
    std::string line;
    DescriptionLine decoded;  // views of line, copied before the next read
    for (long long i = 1; i <= max_index_number; ++i) {
        // Peeking leaves the first line of another kind unread for whoever reads the slot next.
        if (peek_logical_char(slot) != 'K') break;
        if (!read_logical_line(slot, line)) break;
        decode_description_line(line, language, decoded);
        FieldLine field;
        field.name = decoded.name;
        field.format = decoded.format;
        field.initial = decoded.initial;
        field.expected = decoded.expected;
        field.name_parts = field_parts(field.name, max_parts);
        field.initial_parts = field_parts(field.initial, max_parts);
        field.expected_parts = field_parts(field.expected, max_parts);
        lines.push_back(std::move(field));
    }
    return lines;
}

}  // namespace vorne
