#include "messages/translation.h"

#include "messages/reporter.h"
#include "messages/run_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <vector>

namespace vorne {

namespace {

// The translators of a run, removed from the application and deleted with the run. They have
// no parent: the application object may end before the run does.
struct InstalledTranslations {
    std::vector<QTranslator*> translators;
    InstalledTranslations() = default;
    InstalledTranslations(const InstalledTranslations&) = delete;
    InstalledTranslations& operator=(const InstalledTranslations&) = delete;
    ~InstalledTranslations() {
        for (QTranslator* translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

std::vector<QTranslator*>& installed() { return run_context<InstalledTranslations>().translators; }

}  // namespace

void install_translations(QCoreApplication* application, const QStringList& prefixes) {
    const char* raw = std::getenv("KORVEXDIR");
    const QString root = raw ? QString::fromLocal8Bit(raw) : QString();
    if (root.isEmpty()) {
        write_console(QStringLiteral("Fatal Error: please setup KORVEXDIR environment variable.\n"));
        end_process(7);
    }
    const QString separator = QDir::separator();
    const QString directory = root + separator + QStringLiteral("lib") + separator + QStringLiteral("locale");
    if (!QFileInfo(directory).isDir()) {
        write_console(QStringLiteral("Warning: directory doesn't exist '%1'\n").arg(directory));
        return;
    }
    const QString locale = QLocale::system().name();
    for (const QString& prefix : prefixes) {
        auto* translator = new QTranslator();
        // QTranslator::load tries the name, the name + ".qm", then cuts at the last "_" or ".".
        if (translator->load(prefix + locale, directory, QStringLiteral("_."))) {
            if (application) QCoreApplication::installTranslator(translator);
            installed().push_back(translator);
        } else {
            delete translator;
        }
    }
}

QString translate(const char* context, const char* source, const char* comment) {
    return QCoreApplication::translate(context, source, comment);
}

QString error_parameter(const char* phrase, const char* comment) {
    return translate("Error Parameter", phrase, comment);
}

int read_language_variable() {
    const char* raw = std::getenv("VORNELAN");
    if (!raw) return kLanguageGB;
    std::string value(raw);
    for (char& c : value) {
        // Folds ASCII letters only, whatever the C locale, so fr, Fr and FR compare equal below.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (value == "FR") return kLanguageFR;
    if (value == "FA") return kLanguageFA;
    return kLanguageGB;
}

}  // namespace vorne
