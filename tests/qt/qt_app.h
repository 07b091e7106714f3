// The real program on the offscreen desktop: the Qt windows and controls,
// the core on them, started as the entry point starts it.
#pragma once

#include <QCursor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#include "core.h"
#include "panel/program.h"
#include "platform/qt/desktop.h"
#include "platform/qt/forms.h"

namespace varnholt::qt::test {

class QtApp {
public:
    explicit QtApp(const QString& lockPath) : desktop(lockPath) {}

    Desktop desktop;
    Forms forms{desktop};
    Program program{forms.Platform()};

    const Measurement& State() const { return program.State(); }

    // Start-up as the entry point runs it, then waits until the panel is the
    // active window with the focus in the entry box. The windows reach the
    // screen once the load is over.
    bool Start() {
        forms.Connect(program);
        forms.HoldShowing();
        program.Form1_Load();
        forms.ReleaseShowing();
        return QTest::qWaitFor([this] { return forms.Form1->windowHandle() != nullptr; }, 2000) &&
               QTest::qWaitForWindowActive(forms.Form1.get()) &&
               QTest::qWaitFor([this] { return forms.Text1->hasFocus(); }, 2000);
    }

    SurfaceView& View() { return forms.Form2->View(); }
    const QImage& Surface() { return View().Image(); }

    // The primary button clicked with the cursor on a screen pixel, as the
    // desktop delivers it: the cursor is there and the window under it gets
    // the press and the release.
    void ClickAt(QPoint screen) {
        QCursor::setPos(screen);
        QWindow* w = forms.Form2->windowHandle();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(screen));
    }
    void DoubleClickAt(QPoint screen) {
        QCursor::setPos(screen);
        QWindow* w = forms.Form2->windowHandle();
        QTest::mouseDClick(w, Qt::LeftButton, {}, w->mapFromGlobal(screen));
    }
    // The screen pixel of a surface pixel.
    QPoint ScreenOf(QPoint surface) { return View().mapToGlobal(surface); }
};

// A fresh private runtime directory per test case, so no case sees another
// one's lock.
class AppFixture {
public:
    std::unique_ptr<QtApp> Make() { return std::make_unique<QtApp>(dir_.filePath("varnholt.lock")); }
    QString Dir() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

inline int CountPixels(const QImage& image, QRgb color, QRect area) {
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color) ++n;
    return n;
}

inline const QRgb Red = qRgb(255, 0, 0);
inline const QRgb Cyan = qRgb(192, 255, 255);

}  // namespace varnholt::qt::test
