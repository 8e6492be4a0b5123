#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>
#include <sys/stat.h>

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

// The name the parser gives an option: two dashes or one taken off, and
// any "=value": "---help" is "-help" to it.
QString parsersName(const QString& argument) {
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

bool isOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("--");
}

// The argument that the parser knows by this name, as the user wrote it.
QString asWritten(const QStringList& arguments, const QString& name) {
    for (const QString& a : arguments.mid(1))
        if (isOption(a) && parsersName(a) == name) return a;
    return name;
}

bool takesNoValue(const QString& name) {
    for (const char* flag : {"h", "help", "v", "version"})
        if (name == QLatin1String(flag)) return true;
    for (const char* flag : kQtFlags)
        if (name == QLatin1String(flag)) return true;
    return false;
}

// An option that takes no value, given one with "=".
QString withAValue(const QStringList& arguments) {
    for (const QString& a : arguments.mid(1))
        if (isOption(a) && a.contains(QLatin1Char('=')) && takesNoValue(parsersName(a))) return a;
    return {};
}

bool isQtOptionWithValue(const QString& name) {
    for (const char* option : kQtOptionsWithValue)
        if (name == QLatin1String(option)) return true;
    return false;
}

// Qt reads a style sheet whole, so a device or a pipe would be read without end.
bool isNoFile(const QString& path) {
    struct stat file {};
    return stat(QFile::encodeName(path).constData(), &file) == 0 && !S_ISREG(file.st_mode);
}

// Qt takes its options only as "-name value"; one written "-name=value" is
// handed on to it so. Nothing, when there is none.
std::vector<std::string> splitForQt(const QStringList& arguments) {
    std::vector<std::string> forQt;
    bool split = false;
    for (const QString& a : arguments) {
        if (isOption(a) && a.contains(QLatin1Char('=')) && isQtOptionWithValue(parsersName(a))) {
            forQt.push_back((QLatin1Char('-') + parsersName(a)).toLocal8Bit().toStdString());
            forQt.push_back(a.section(QLatin1Char('='), 1).toLocal8Bit().toStdString());
            split = true;
        } else {
            forQt.push_back(a.toLocal8Bit().toStdString());
        }
    }
    return split ? forQt : std::vector<std::string>{};
}

// What was written to the terminal, or a line on stderr and the failure's status.
int written() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("velorina: impossibile scrivere sullo standard output\n", stderr);
    return kWriteFailedStatus;
}

bool takesValue(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('='))) return false;
    for (const char* name : kQtOptionsWithValue)
        if (bareName(argument) == QLatin1String(name)) return true;
    return false;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {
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
        else if (const QString given = withAValue(arguments); !given.isEmpty())
            refuse(QStringLiteral("valore inatteso: ") + given);
        else
            refuse(QStringLiteral("riga di comando non valida"));
        return;
    }
    if (!parser.positionalArguments().isEmpty()) {
        refuse(QStringLiteral("argomento inatteso: ") + parser.positionalArguments().constFirst());
        return;
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        exitStatus_ = written();
        return;
    }
    if (parser.isSet(version)) {
        std::puts("velorina " VELORINA_VERSION);
        exitStatus_ = written();
        return;
    }
    if (const QString sheet = parser.value(QStringLiteral("stylesheet")); !sheet.isEmpty() && isNoFile(sheet)) {
        refuse(QStringLiteral("il foglio di stile non è un file: ") + sheet);
        return;
    }
    namesDisplay_ = parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
    forQt_ = splitForQt(arguments);
    for (std::string& a : forQt_) argvForQt_.push_back(a.data());
    argcForQt_ = static_cast<int>(forQt_.size());
    argvForQt_.push_back(nullptr);
}

}  // namespace velorina
