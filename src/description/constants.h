// The constants workspace (constants read from the file the TDC names, constants declared
// by the description and valued by the trace, written back at the end of the run) and the
// field lines of arrays.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "description/test_model.h"

namespace vorne {

struct ConstantEntry {
    std::string name;
    std::string value;
    char state = ' ';  // ' ' from the file, 'I' inserted, 'M' modified, 'E' value too long
    std::int32_t pieces = 0;
    std::uint32_t number = 0;  // J line that declared it; 0 when only read from the file
};

struct ConstantsWorkspace {
    std::list<ConstantEntry> entries;  // creation order; iterators stay valid
    std::map<std::string, std::list<ConstantEntry>::iterator> by_name;
    std::map<std::uint32_t, std::list<ConstantEntry>::iterator> by_number;
    int constants_line_seen = 0;  // an E30 line was read
};

ConstantsWorkspace& constants_workspace();

void creer_liste_ctes_existantes(std::string_view file_name);
void insere_wrkspace(std::string_view line);
void store_constant_piece(std::string_view line);
void simplifier_valeur_constante(std::string& value);
// language: the report language (FR 0, FA 1, GB 2).
void write_constants_file(std::string_view file_name, const TdcHeader& header, int language);
void free_workspace();

// One K description line of an array: the texts and their ".."-separated parts.
struct FieldLine {
    std::string name;
    std::string format;
    std::string initial;
    std::string expected;
    std::vector<std::string> name_parts;
    std::vector<std::string> initial_parts;
    std::vector<std::string> expected_parts;
};

// Parts of a field-line text cut at every ".." before its first double quote; at most
// max_parts are kept.
std::vector<std::string> field_parts(std::string_view text, std::size_t max_parts);

// Reads up to max_index_number following K lines of the description (slot), decoding each as
// a variable line; up to max_index_commas + 2 parts are kept per text.
std::vector<FieldLine> load_field_lines(int slot, long long max_index_number,
                                        long long max_index_commas, int language);

}  // namespace vorne
