// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Locale.h"

#include <QByteArray>
#include <QtGlobal>

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>

namespace {

// Qt takes the user's locale from the environment as the application object is made, and Xlib
// converts window titles for the window manager's legacy WM_NAME by its character set: under the
// C locale (none set, as on a minimal system, or LC_ALL=C) the Russian title would go out as UTF-8
// bytes typed as Latin-1. Qt holds every text as Unicode and reads and writes UTF-8 whatever the
// locale, so only the characters' category is moved to UTF-8, and only where it is not already;
// messages, numbers and the rest stay as the user set them.
constexpr const char* Utf8Characters = "C.UTF-8";

bool IsUtf8(const char* codeset)
{
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// Whether the characters of the locale the environment names are UTF-8, read as setlocale reads
// it: LC_ALL, else LC_CTYPE, else LANG. One that is not installed is the C locale.
bool EnvironmentGivesUtf8()
{
    const char* name = "C";
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            name = value;
            break;
        }
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (!locale)
        return false;
    const bool utf8 = IsUtf8(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
}

}  // namespace

void UseUtf8Characters()
{
    // Said in the environment where nothing overrides it, so that Qt's own setlocale takes it in
    // before the platform reaches for the display: Xlib then prepares one character set, not the
    // C locale's first and UTF-8's on the first title (3 M instructions more at start-up).
    if (!EnvironmentGivesUtf8() && qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_CTYPE", Utf8Characters);
}

void KeepUtf8Characters()
{
    // Where the environment could not say it: LC_ALL set to another locale, or a locale that is
    // not installed, which leaves Qt's setlocale at the C locale.
    if (!IsUtf8(nl_langinfo(CODESET)))
        static_cast<void>(std::setlocale(LC_CTYPE, Utf8Characters));
}
