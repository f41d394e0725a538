/*
 * Drives one run from start-up to the closing message. Translations and catalogues are registered
 * before the first message, and the option defaults are set before the command line is analysed.
 * Pass 1 then receives the model's header, which the evaluation and the report writer are
 * initialised with, so it has to come before them. The reports are opened just before the
 * evaluation runs.
 */
#include "driver/run.h"

#include "command/decoder.h"
#include "command/options.h"
#include "description/constants.h"
#include "description/repetition.h"
#include "description/tdc_reader.h"
#include "description/test_model.h"
#include "evaluation/pass.h"
#include "files/environment.h"
#include "files/logical_files.h"
#include "messages/catalogues.h"
#include "messages/reporter.h"
#include "messages/translation.h"
#include "report/coverage.h"
#include "report/layout.h"
#include "report/writer_state.h"
#include "expression/lexer.h"
#include "expression/parser.h"
#include "expression/values.h"
#include "support/ribbon.h"
#include "trace/rio_decoder.h"
#include "support/memory.h"
#include "trace/synchronise.h"

#include <QCoreApplication>

namespace vorne {

namespace {

constexpr const char* kProductTitle = "Norvane(R) Korvex";
constexpr const char* kToolTitle = "C and Ada Test Report Generator";
constexpr const char* kVersion = "8.0.1.2.343.015";
constexpr const char* kCopyright = "Copyright (C) 1993-2026 Norvane. All rights reserved.";

QStringList catalogue_prefixes() {
    return {QStringLiteral("kvrxident_"), QStringLiteral("modbas_"), QStringLiteral("bibli_"),
            QStringLiteral("postpro_"), QStringLiteral("cab_")};
}

}  // namespace

void run_generator(int argc, char** argv, bool straight_walks) {
    install_memory_handler();
    // Qt may remove arguments it recognises from argc and argv, so analyse_command_line sees what
    // is left.
    QCoreApplication application(argc, argv);
    install_translations(&application, catalogue_prefixes());
    register_message_catalogues();

    OptionSet options;  // rio_root and ro_file empty, RA / EXEC / GB / no compare
    options.straight_walks = straight_walks ? 1 : 0;
    compute_file_suffixes();
    options.env_language = read_language_variable();
    options.language = options.env_language;
    // Texts chosen by the environment's language rather than by -LE.
    set_expression_message_language(options.env_language);

    const std::string banner = std::string(kProductTitle) + " " + kToolTitle + " " + kVersion;
    if (env_exists("VORNE_NOVIEWER")) options.viewer_output = 0;
    msg_info("STARTEXEC", banner);
    if (!env_exists("VORNE_SUPPRESS_COPYRIGHT")) msg_info("COPYRIGHT", kCopyright);

    analyse_command_line(argc, argv, options);
    set_studio_log(options.studio_log_file);

    // A reference, not a copy: what pass 1 stores here is what the later steps read.
    TdcHeader& header = test_model().header;
    run_pass1(options, header);

    init_evaluation(options, header);
    init_report_writer(options.ra_mode, options.language, options.compare, header, options.va_mode, options);
    init_coverage(options.coverage_file);
    // The evaluation starts again from the top of these files; the second trace takes part only
    // when comparing.
    rewind_logical_file(SLOT_TDC);
    rewind_logical_file(SLOT_RIO);
    if (options.compare) rewind_logical_file(SLOT_RIO2);
    allocate_work_tables();
    open_reports(options);
    run_evaluation();
    finish_evaluation();

    // This call must not return: run_generator is declared noreturn, and running off its end would
    // be undefined behaviour.
    msg_end_of_execution();
}

}  // namespace vorne
