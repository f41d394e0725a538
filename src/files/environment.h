// File-name suffixes, the temporary stem, environment switches and the external service hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorne {

enum FileKind { KIND_TDC, KIND_RO, KIND_ROD, KIND_RIO, KIND_RIO2, KIND_DDT, KIND_MDT, KIND_PTU,
                KIND_SEG, KIND_LIS, KIND_SMB, KIND_DEF, KIND_EXC, KIND_EXH, KIND_CPP, KIND_EXI };

std::string file_suffix(FileKind kind);  // without the dot
void compute_file_suffixes();
// The stored suffix with its dot, for TDC, RO, ROD, RIO, RIO2.
const std::string& stored_suffix(FileKind kind);

std::string temporary_stem();

bool env_exists(const char* name);            // the variable exists, whatever its value
std::string env_value(const char* name);      // empty when absent

int call_service(std::string_view service, std::string_view request, int& result_count,
                 std::vector<std::string>& result_lines);

}  // namespace vorne
