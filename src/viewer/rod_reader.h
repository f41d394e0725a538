// Reads a result file (ROD) record by record, checks that the records come in the order the
// generator writes them, and hands the run's header and each service, complete with its
// tests, to a consumer. Only one or two services are held at a time, so memory follows the
// largest service and not the file.
#pragma once

#include "viewer/line_source.h"
#include "viewer/rod_model.h"

#include <memory>
#include <string>
#include <string_view>

namespace vorne::viewer {

class RodConsumer {
public:
    virtual ~RodConsumer() = default;
    // Once per file, when its header block and included files are read (or when the file
    // fails before that).
    virtual void begin_run(const RunInfo& run) = 0;
    // Each service in order, with its tests; the reference is valid during the call only.
    virtual void service(const RunInfo& run, const Service& service) = 0;
    // Once per file, after its last service: whether it stopped, failed, and where.
    virtual void end_run(const RunInfo& run) = 0;
};

struct ReadOptions {
    // Keep correct check lines too (for pages that show every check); incorrect lines are
    // always kept.
    bool keep_correct_checks = false;
};

// Reads the whole source into run (whose path and file_stem the caller sets) and the
// consumer. False when the file is not a complete result file: run.error and
// run.error_line say what was expected where; what was read up to there was handed on.
bool read_rod(ByteSource& source, RunInfo& run, RodConsumer& consumer, const ReadOptions& options);

// The report language of a file from its option echo, reading no further than its header
// block: 0 FR, 1 FA, 2 GB, -1 when it cannot tell.
int scan_language(ByteSource& source);

// "dir/name.rod" -> "name".
std::string file_stem_of(const std::string& path);

}  // namespace vorne::viewer
