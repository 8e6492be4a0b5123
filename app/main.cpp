#include "platform/application.h"
#include "screens.h"

int main(int argc, char** argv) {
    if (!velorina::Application::displayAvailable()) return 1;
    velorina::Application app(argc, argv);
    velorina::Screens screens;
    return app.run([&] { screens.yearScreen().show(); });
}
