#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace velorina {

namespace {

// What QGuiApplication, QApplication and the X11 platform take from the
// command line; each with a value after it, or alone.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title", "qwindowicon", "icon", "session", "display", "name", "style", "stylesheet", "qmljsdebugger",
};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

constexpr const char* kHelp =
    "Uso: velorina [OPZIONE...]\n"
    VELORINA_DESCRIPTION ": un programma didattico con due schermate,\n"
    "l'anno intorno al Sole e un orologio di 24 ore.\n"
    "\n"
    "  -h, --help      mostra questo aiuto ed esce\n"
    "  -v, --version   mostra il nome e la versione ed esce\n"
    "\n"
    "Accetta anche le opzioni comuni dei programmi Qt, tra cui -display SCHERMO,\n"
    "-platform NOME, -geometry GEOMETRIA e -style STILE.\n";

// The option's name without its dashes and any "=value".
QString bareName(const QString& argument) {
    QString name = argument.section(QLatin1Char('='), 0, 0);
    while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
    return name;
}

// The argument that the parser knows by this name, as the user wrote it.
QString asWritten(const QStringList& arguments, const QString& name) {
    for (const QString& a : arguments.mid(1))
        if (a.startsWith(QLatin1Char('-')) && bareName(a) == name) return a;
    return name;
}

bool takesValue(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('='))) return false;
    for (const char* name : kQtOptionsWithValue)
        if (bareName(argument) == QLatin1String(name)) return true;
    return false;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv) {
    // The usual start has nothing to read.
    if (argc <= 1) return;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single words after one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    const auto refuse = [this](const QString& why) {
        std::fprintf(stderr, "velorina: %s (velorina --help elenca le opzioni)\n", qPrintable(why));
        exitStatus_ = kUsageExitStatus;
    };
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            refuse(QStringLiteral("opzione sconosciuta: ") + asWritten(arguments, unknown.constFirst()));
        else if (const QString last = arguments.constLast(); takesValue(last))
            refuse(QStringLiteral("manca il valore di ") + last);
        else
            refuse(parser.errorText());
        return;
    }
    if (!parser.positionalArguments().isEmpty()) {
        refuse(QStringLiteral("argomento inatteso: ") + parser.positionalArguments().constFirst());
        return;
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        exitStatus_ = 0;
    } else if (parser.isSet(version)) {
        std::puts("velorina " VELORINA_VERSION);
        exitStatus_ = 0;
    }
    namesDisplay_ = parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
}

}  // namespace velorina
