// The floor for the Qt program with Qt Widgets: the two windows of the
// program's sizes and colours, and every text the program shows at start-up
// as one QLabel in IPAPGothic. Nothing else: no controls, no core.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "bench/qt/floor_texts.h"

namespace {

void Fill(QWidget& w, const QColor& color) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, color);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void Show(QWidget& parent, const floor_texts::Text& t) {
    auto* label = new QLabel(t.text, &parent);
    label->setFont(floor_texts::FontOf(t));
    label->setGeometry(t.box);
    label->setAlignment(t.align);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, t.ink);
    // The window's own colour passes to its children; an opaque label
    // shows the system's.
    if (t.opaque) p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    label->setPalette(p);
    label->setAutoFillBackground(t.opaque);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int width = screen.width() - 500 / 15;

    QWidget panel;
    panel.setWindowTitle(QStringLiteral("floor"));
    panel.resize(width, 1005 / 15);
    panel.move(500 / 30, 500 / 15);
    Fill(panel, floor_texts::ColorOf(varnholt::PanelBlue));
    for (const auto& t : floor_texts::Panel(width)) Show(panel, t);

    QWidget overlay(nullptr, Qt::FramelessWindowHint);
    overlay.resize(width, screen.height() - 2500 / 15);
    overlay.move(500 / 30, 1970 / 15);
    Fill(overlay, floor_texts::ColorOf(varnholt::OverlayBackColor));
    Show(overlay, floor_texts::OverlayPrompt());

    overlay.show();
    panel.show();
    return app.exec();
}
