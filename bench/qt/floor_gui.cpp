// The floor for the Qt program with Qt GUI alone: the two windows of the
// program's sizes as raster windows that fill their colour and draw every
// text the program shows at start-up in IPAPGothic. No widgets at all.
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QScreen>

#include <vector>

#include "bench/qt/floor_texts.h"

namespace {

class TextWindow : public QRasterWindow {
  public:
    TextWindow(QColor back, std::vector<floor_texts::Text> texts) : back_(back), texts_(std::move(texts)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(QPoint(), size()), back_);
        for (const auto& t : texts_) {
            if (t.opaque) p.fillRect(t.box, QGuiApplication::palette().color(QPalette::Window));
            p.setFont(floor_texts::FontOf(t));
            p.setPen(t.ink);
            p.drawText(t.box, int(t.align), t.text);
        }
    }

  private:
    QColor back_;
    std::vector<floor_texts::Text> texts_;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int width = screen.width() - 500 / 15;

    TextWindow panel(floor_texts::ColorOf(varnholt::PanelBlue), floor_texts::Panel(width));
    panel.setTitle(QStringLiteral("floor"));
    // Where the widgets' move() puts the client area under openbox's default
    // frame (a border of 1 and a title of 19 pixels): a raster window's
    // frame is not known until it is shown, and moving it then would cost
    // this floor a second configure that the others do not pay.
    panel.setPosition(500 / 30 + 1, 500 / 15 + 20);
    panel.resize(width, 1005 / 15);

    TextWindow overlay(floor_texts::ColorOf(varnholt::OverlayBackColor), {floor_texts::OverlayPrompt()});
    overlay.setFlags(Qt::Window | Qt::FramelessWindowHint);
    overlay.setPosition(500 / 30, 1970 / 15);
    overlay.resize(width, screen.height() - 2500 / 15);

    overlay.show();
    panel.show();
    return app.exec();
}
