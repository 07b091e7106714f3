// The Qt desktop's part in the additions beyond the design: the overlay's
// keys reach the core by their virtual-key codes and it moves the pointer,
// and the copy menu puts text on the desktop's clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "qt_app.h"
#include "platform/qt/input.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

class FeaturesTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;

    // Closes the next pop-up menu with a key, once it shows.
    static void AnswerMenu(std::initializer_list<Qt::Key> keys) {
        // A copy: the list's own array ends with the call.
        QTimer::singleShot(0, [keys = std::vector<Qt::Key>(keys)] {
            if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 2000))
                return;
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu) return;
            for (Qt::Key k : keys) QTest::keyClick(menu, k);
        });
    }

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
    }
    void cleanup() { app_.reset(); }

    void keysHaveTheirVirtualKeyCodes() {
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int vk;
        } cases[] = {{Qt::Key_Left, {}, 37},          {Qt::Key_Up, {}, 38},
                     {Qt::Key_Right, Qt::ShiftModifier, 39}, {Qt::Key_Down, {}, 40},
                     {Qt::Key_Space, {}, 32},         {Qt::Key_Return, {}, 13},
                     {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Escape, {}, 27},
                     {Qt::Key_A, {}, 65},             {Qt::Key_5, {}, 53},
                     {Qt::Key_F1, {}, 0x70},          {Qt::Key_F10, Qt::ShiftModifier, 0x79},
                     {Qt::Key_Menu, {}, 0x5D},        {Qt::Key_C, Qt::ControlModifier, 67},
                     {Qt::Key_unknown, {}, -1}};
        for (const auto& c : cases) {
            const QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
            const auto vk = VirtualKey(e);
            QCOMPARE(vk ? int(*vk) : -1, c.vk);
        }
    }

    // The core's answer travels back: a taken arrow moves the pointer.
    void arrowsOnTheOverlayMoveThePointer() {
        OverlayWindow& overlay = *app_->forms.Form2;
        overlay.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&overlay));
        const QPoint start = app_->ScreenOf({300, 400});
        QCursor::setPos(start);
        QTest::keyClick(&overlay, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&overlay, Qt::Key_Up);
        QCOMPARE(QCursor::pos(), start + QPoint(10, -1));
        QTest::keyClick(&overlay, Qt::Key_Space);
        QCOMPARE(app_->State().ScaleCount, 1);
        QCOMPARE(app_->State().ScalePoints[0], (ScreenPoint{start.x() + 10, start.y() - 1}));
    }

    void copyMenuPutsTheTextOnTheClipboard() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        AnswerMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        app_->program.Label3_MouseUp(2, 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0 m"));
        AnswerMenu({Qt::Key_Down, Qt::Key_Escape});
        app_->program.Label2_MouseUp(2, 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0 m"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // X11 repeats a held key as a release and a press with one timestamp;
    // Qt flags the pair only some of the time.
    void aHeldKeysRepeatsAreToldApart() {
        auto at = [](QEvent::Type type, Qt::Key key, quint64 time, bool flagged = false) {
            auto e = std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, QString(), flagged);
            e->setTimestamp(time);
            return e;
        };
        KeyRepeats repeats;
        QVERIFY(!repeats.IsRepeat(*at(QEvent::KeyPress, Qt::Key_Space, 100)));
        repeats.Released(*at(QEvent::KeyRelease, Qt::Key_Space, 760));
        QVERIFY(repeats.IsRepeat(*at(QEvent::KeyPress, Qt::Key_Space, 760)));
        QVERIFY(repeats.IsRepeat(*at(QEvent::KeyPress, Qt::Key_Space, 800, true)));
        // A real release, then a new press.
        repeats.Released(*at(QEvent::KeyRelease, Qt::Key_Space, 900));
        QVERIFY(!repeats.IsRepeat(*at(QEvent::KeyPress, Qt::Key_Space, 950)));
        // Another key at the same moment is a press of its own.
        repeats.Released(*at(QEvent::KeyRelease, Qt::Key_Space, 1000));
        QVERIFY(!repeats.IsRepeat(*at(QEvent::KeyPress, Qt::Key_Return, 1000)));
    }

    // From the panel's controls the copy keys reach the core; the entry box
    // keeps its own.
    void copyKeysOnThePanelOutsideTheEntryBox() {
        Forms& f = app_->forms;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(f.Text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        f.Command2->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return f.Command2->hasFocus(); }, 2000));
        QTest::keyClick(f.Command2, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0"));

        f.Combo1->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return f.Combo1->hasFocus(); }, 2000));
        QPoint menuAt;
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 2000))
                return;
            QWidget* menu = QApplication::activePopupWidget();
            menuAt = menu->pos();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(f.Combo1, Qt::Key_Menu);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0 m"));
        // Under the readout, not at the pointer.
        QCOMPARE(menuAt, f.Label2->mapToGlobal(QPoint(0, f.Label2->height())));
        QCOMPARE(f.Combo1->currentIndex(), 0);
    }
};

QTEST_MAIN(FeaturesTest)
#include "features_test.moc"
