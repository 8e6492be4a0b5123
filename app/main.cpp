/*
 * Settles the command line first, so help, version and refusals end the program before the
 * application is made, then runs with the year screen.
 */
#include "command_line.h"
#include "platform/application.h"
#include "screens.h"

int main(int argc, char** argv) {
    if (argc > 1) velorina::Application::useStartingConsole();
    velorina::CommandLine commandLine(argc, argv);
    if (commandLine.exitStatus()) return *commandLine.exitStatus();
    if (!commandLine.namesDisplay() && !velorina::Application::displayAvailable()) return 1;
    velorina::Application app(commandLine.qtArgc(), commandLine.qtArgv());
    // Declared after app, so the screens are destroyed before it.
    velorina::Screens screens;
    return app.run([&] { screens.yearScreen().show(); });
}
