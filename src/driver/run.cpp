#include "driver/run.h"

#include "messages/catalogues.h"
#include "messages/reporter.h"
#include "messages/translation.h"

#include <QCoreApplication>

namespace vorne {

void run_generator(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    install_translations(&application, {QStringLiteral("kvrxident_"), QStringLiteral("modbas_"),
                                        QStringLiteral("bibli_"), QStringLiteral("postpro_"),
                                        QStringLiteral("cab_")});
    register_message_catalogues();
    msg_info("STARTEXEC", "Norvane(R) Korvex C and Ada Test Report Generator 8.0.1.2.343.015");
    msg_end_of_execution();
}

void reset_all_state() {
    reset_reporter();
    reset_catalogue_registration();
    remove_translations();
}

}  // namespace vorne
