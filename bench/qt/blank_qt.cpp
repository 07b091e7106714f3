// The yardstick for the program's start-up and memory: a Qt Widgets program
// that does nothing but show two empty windows of the program's sizes, a
// titled strip at the top and a frameless window below it.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int width = screen.width() - 500 / 15;

    QWidget panel;
    panel.setWindowTitle("blank");
    panel.resize(width, 1005 / 15);
    panel.move(500 / 30, 500 / 15);

    QWidget overlay(nullptr, Qt::FramelessWindowHint);
    overlay.resize(width, screen.height() - 2500 / 15);
    overlay.move(500 / 30, 1970 / 15);

    overlay.show();
    panel.show();
    return app.exec();
}
