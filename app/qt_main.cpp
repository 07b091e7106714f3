// The Linux program: the Qt desktop with the core on it.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "panel/start_up.h"
#include "panel/program.h"
#include "platform/qt/desktop.h"
#include "platform/qt/fonts.h"
#include "platform/qt/forms.h"
#include "varnholt_version.h"

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers: libdbus, which Qt's accessibility bridge loads,
// keeps a buffer to the end. Leaks of our own still count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

constexpr const char* Usage =
    "Usage: varnholt [--version] [--help]\n"
    "Measure distances on a map shown on the screen: type the length of the\n"
    "map's scale bar, click both of its ends, then the points of the route.\n"
    "\n"
    "  --version  print the program's name and version and exit\n"
    "  --help     print this text and exit\n"
    "\n"
    "Qt's own options (-platform, -display, ...) are also understood.\n";

// Answered before Qt starts, so they need no display and open no window:
// asked for help, a user expects text, not a panel over the whole screen.
bool AnswerIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Varnholt " VARNHOLT_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerIfAsked(argc, argv)) return 0;
    varnholt::qt::ChooseX11UnlessChosen();
    varnholt::qt::LeaveOutInputMethods();
    varnholt::qt::StartLoadingFonts();
    QApplication app(argc, argv);
    varnholt::qt::LoadQtTranslations();
    QApplication::setApplicationName(QStringLiteral("varnholt"));
    QApplication::setDesktopFileName(QStringLiteral("varnholt"));

    varnholt::qt::Desktop desktop;
    // Before any window exists, so a second instance shows nothing.
    if (varnholt::EndIfAnotherInstance(desktop)) {
        varnholt::qt::FinishLoadingFonts();
        return 0;
    }

    varnholt::qt::Forms forms(desktop);
    varnholt::Program program(forms.Platform());
    forms.Connect(program);
    // Start-up shows the overlay before it places and sizes it; mapped only
    // now, its first frame on the screen is its final one.
    forms.HoldShowing();
    program.Form1_Load();
    forms.ReleaseShowing();
    return QApplication::exec();
}
