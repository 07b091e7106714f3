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

// Answered before Qt starts, so it needs no display and opens no window.
bool PrintVersionIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Varnholt " VARNHOLT_VERSION);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (PrintVersionIfAsked(argc, argv)) return 0;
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
    program.Form1_Load();
    return QApplication::exec();
}
