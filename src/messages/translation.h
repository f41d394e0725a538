// Translation catalogues of the installation directory, the translate() lookup
// and the report language from VORNELAN.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace vorne {

// Report-text languages as read from VORNELAN.
constexpr int kLanguageFR = 0;
constexpr int kLanguageFA = 1;
constexpr int kLanguageGB = 2;

// Loads one catalogue per prefix for the system locale from $KORVEXDIR/lib/locale and
// installs it. Without KORVEXDIR: the fatal start-up text and status 7.
void install_translations(QCoreApplication* application, const QStringList& prefixes);

// Lookup through every installed catalogue; the source itself when none has it.
QString translate(const char* context, const char* source, const char* comment = nullptr);

// A fixed phrase used as a message parameter, translated in the context "Error Parameter".
QString error_parameter(const char* phrase, const char* comment);

// env_language from VORNELAN (FR, FA, GB in any letter case; GB otherwise).
int read_language_variable();


}  // namespace vorne
