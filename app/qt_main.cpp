// The Linux program: the Qt desktop with the core on it.
#include <QApplication>

#include "panel/start_up.h"
#include "panel/program.h"
#include "platform/qt/desktop.h"
#include "platform/qt/forms.h"

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers: libdbus, which Qt's accessibility bridge loads,
// keeps a buffer to the end. Leaks of our own still count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    varnholt::qt::ChooseX11UnlessChosen();
    QApplication app(argc, argv);
    varnholt::qt::LoadQtTranslations();
    QApplication::setApplicationName(QStringLiteral("varnholt"));
    QApplication::setDesktopFileName(QStringLiteral("varnholt"));

    varnholt::qt::Desktop desktop;
    // Before any window exists, so a second instance shows nothing.
    if (varnholt::EndIfAnotherInstance(desktop)) return 0;

    varnholt::qt::Forms forms(desktop);
    varnholt::Program program(forms.Platform());
    forms.Connect(program);
    program.Form1_Load();
    return QApplication::exec();
}
