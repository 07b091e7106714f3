// The yardsticks for the program's start-up and memory: a Qt Widgets program
// that does nothing but show two empty windows of the program's sizes, a
// titled strip at the top and a frameless window below it. With
// --japanese-label the strip also shows one label of Japanese text in the
// program's own font, which is what any program pays to show such text.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "--japanese-label") == 0;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int width = screen.width() - 500 / 15;

    QWidget panel;
    panel.setWindowTitle("blank");
    panel.resize(width, 1005 / 15);
    panel.move(500 / 30, 500 / 15);
    if (label) {
        auto* text = new QLabel(QString::fromUtf8("スケール"), &panel);
        text->setFont(varnholt::qt::JapaneseFont(12));
        text->setGeometry(16, 8, 81, 17);
    }

    QWidget overlay(nullptr, Qt::FramelessWindowHint);
    overlay.resize(width, screen.height() - 2500 / 15);
    overlay.move(500 / 30, 1970 / 15);

    overlay.show();
    panel.show();
    return app.exec();
}
