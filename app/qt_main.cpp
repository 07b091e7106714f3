// The Linux program: the Qt desktop with the core on it.
#include <QApplication>

#include "panel/panel_window.h"
#include "panel/program.h"
#include "platform/qt/desktop.h"
#include "platform/qt/forms.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
