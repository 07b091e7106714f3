// The panel and the windows as a whole: the look as designed, the unit
// selector, the buttons, closing and ending, and the single-instance lock.
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListView>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include "core.h"
#include "design.h"
#include "panel/start_up.h"
#include "qt_app.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

namespace {

// The program's handlers, with what the windows were when the panel's
// resize notification came, and where the overlay was when it first
// reached the screen.
class StartUpLog final : public Events, public QObject {
public:
    StartUpLog(Program& program, Forms& forms) : program_(program), forms_(forms) {
        forms.Form2->installEventFilter(this);
    }

    struct Resize {
        bool inLoad, panelShown, overlayShown;
        int panelWidth;
        friend bool operator==(const Resize&, const Resize&) = default;
    };
    std::vector<Resize> resizes;
    std::vector<QRect> overlayOnScreen;

    void Form1_Load() override {
        inLoad_ = true;
        program_.Form1_Load();
        inLoad_ = false;
    }
    void Form1_Resize() override {
        resizes.push_back({inLoad_, forms_.Form1->Visible(), forms_.Form2->Visible(), forms_.Form1->width()});
        program_.Form1_Resize();
    }
    void Form1_Unload() override { program_.Form1_Unload(); }
    void Form2_MouseDown(std::int16_t b, std::int16_t s, ScreenPoint at) override { program_.Form2_MouseDown(b, s, at); }
    void Form2_MouseUp(std::int16_t b, std::int16_t s, ScreenPoint at) override { program_.Form2_MouseUp(b, s, at); }
    void Form2_MouseDblClick(std::int16_t b, std::int16_t s, ScreenPoint at) override {
        program_.Form2_MouseDblClick(b, s, at);
    }
    bool Form2_QueryUnload() override { return program_.Form2_QueryUnload(); }
    void Command1_Click() override { program_.Command1_Click(); }
    void Command2_Click() override { program_.Command2_Click(); }
    void Command3_Click() override { program_.Command3_Click(); }
    void Command4_Click() override { program_.Command4_Click(); }
    void Command5_Click() override { program_.Command5_Click(); }
    void Combo1_Click() override { program_.Combo1_Click(); }
    void Text1_KeyPress(std::int16_t& KeyAscii) override { program_.Text1_KeyPress(KeyAscii); }
    void Text1_GotFocus() override { program_.Text1_GotFocus(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) overlayOnScreen.push_back(forms_.Form2->frameGeometry());
        return false;
    }

private:
    Program& program_;
    Forms& forms_;
    bool inLoad_ = false;
};

}  // namespace

class PanelTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;

    // Two scale points 100 pixels apart, for 100 of the unit, and a route
    // of the given points below them.
    void Measure(std::initializer_list<QPoint> route) {
        app_->forms.OverlayLabel1->hide();
        const QPoint o = app_->ScreenOf({100, 400});
        app_->ClickAt(o);
        app_->ClickAt(o + QPoint(100, 0));
        QTest::keyClicks(app_->forms.Text1, "100");
        for (QPoint p : route) app_->ClickAt(o + p);
    }

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
    }
    void cleanup() { app_.reset(); }

    void panelWindow() {
        PanelWindow& panel = *app_->forms.Form1;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Varnholt"));
        const Qt::WindowFlags f = panel.windowFlags();
        QVERIFY(f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(panel.minimumSize(), panel.maximumSize());
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0, 0, 255));
        QVERIFY(!panel.windowIcon().isNull());
        // Placed by the core on this 800 x 800 screen: 11500 twips wide
        // outside its frame, once the frame is known; 500 down, centred; the
        // container centred in it.
        QCOMPARE(panel.frameGeometry().topLeft(), QPoint(17, 33));
        QTRY_COMPARE(panel.frameGeometry().width(), 767);
        QCOMPARE(panel.height(), 67);
        QCOMPARE(app_->forms.Picture1->geometry(), QRect(15, 0, 737, 64));
    }

    // Every control where the design puts it, in pixels of the container.
    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::newRow("Label1") << "Label1" << QRect(0, 24, 49, 25);
        QTest::newRow("Label2") << "Label2" << QRect(40, 24, 73, 17);
        QTest::newRow("Label3") << "Label3" << QRect(120, 24, 26, 17);
        QTest::newRow("Label4") << "Label4" << QRect(416, 8, 81, 17);
        QTest::newRow("Label5") << "Label5" << QRect(152, 28, 257, 17);
        QTest::newRow("Label6") << "Label6" << QRect(48, 48, 57, 17);
        QTest::newRow("Text1") << "Text1" << QRect(416, 24, 49, 18);
        QTest::newRow("Combo1") << "Combo1" << QRect(472, 24, 49, 20);
        QTest::newRow("Command1") << "Command1" << QRect(528, 5, 65, 28);
        QTest::newRow("Command2") << "Command2" << QRect(600, 5, 65, 28);
        QTest::newRow("Command3") << "Command3" << QRect(672, 16, 65, 33);
        QTest::newRow("Command4") << "Command4" << QRect(528, 36, 65, 28);
        QTest::newRow("Command5") << "Command5" << QRect(600, 36, 65, 28);
    }
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        auto* w = app_->forms.Picture1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(w);
        QCOMPARE(w->geometry(), box);
    }

    void initialState() {
        Forms& f = app_->forms;
        QCOMPARE(f.Label3->text(), QStringLiteral("m"));
        QCOMPARE(f.Label2->text(), QStringLiteral("0"));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("ｍ"));
        QCOMPARE(f.Combo1->count(), 2);
        QCOMPARE(f.Combo1->itemText(1), QStringLiteral("ｋｍ"));
        QVERIFY(!f.Combo1->isEditable());
        QVERIFY(!f.Command4->isEnabled());
        QVERIFY(f.Label6->isHidden());
        QVERIFY(f.Text1->hasFocus());
        QCOMPARE(f.Text1->text(), QString());
    }

    // Texts on the blue: white or red, on a clear background; the readout
    // opaque in the system's button colors.
    void labelLooks() {
        Forms& f = app_->forms;
        const QColor white(255, 255, 255), red(255, 0, 0);
        for (LabelControl* l : {f.Label1, f.Label3, f.Label4}) {
            QCOMPARE(l->palette().color(QPalette::WindowText), white);
            QVERIFY(!l->autoFillBackground());
        }
        for (LabelControl* l : {f.Label5, f.Label6, f.OverlayLabel1}) {
            QCOMPARE(l->palette().color(QPalette::WindowText), red);
            QVERIFY(!l->autoFillBackground());
            QVERIFY(l->alignment().testFlag(Qt::AlignHCenter));
        }
        QVERIFY(f.Label2->autoFillBackground());
        QCOMPARE(f.Label2->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
        QVERIFY(f.Label2->alignment().testFlag(Qt::AlignRight));
        // On screen: the clear labels show the panel's blue around their text.
        const QImage panel = f.Form1->grab().toImage();
        QCOMPARE(QColor(panel.pixel(f.Picture1->mapTo(f.Form1.get(), f.Label4->geometry().topRight()))), QColor(0, 0, 255));
        QCOMPARE(QColor(panel.pixel(f.Picture1->mapTo(f.Form1.get(), f.Label2->geometry().topLeft() + QPoint(1, 1)))),
                 QApplication::palette().color(QPalette::Button));
    }

    // Every text resolves to a font that has the Japanese glyphs.
    void japaneseRenders() {
        Forms& f = app_->forms;
        const QList<QWidget*> texts{f.Label1, f.Label4, f.Label5, f.Label6, f.Text1, f.Combo1,
                                    f.Command1, f.Command5, f.OverlayLabel1};
        for (QWidget* w : texts) {
            const QString family = QFontInfo(w->font()).family();
            QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
                     qPrintable(w->objectName() + ": " + family));
            QVERIFY(QFontMetrics(w->font()).inFont(QChar(u'距')));
        }
        QCOMPARE(f.OverlayLabel1->font().pixelSize(), 48);
        QVERIFY(f.OverlayLabel1->font().bold());
    }

    void tabOrder() {
        Forms& f = app_->forms;
        f.Combo1->setFocus(Qt::OtherFocusReason);
        QStringList seen;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        // The disabled Accumulate button is passed over.
        QCOMPARE(seen, QStringList({"Text1", "Command1", "Command2", "Command3", "Command5", "Combo1"}));
        Measure({{0, 30}, {40, 30}});
        QVERIFY(f.Command4->isEnabled());
        f.Command3->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.Command3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Command4);
    }

    // The user's choice in the list and the program's both run the unit change.
    void unitSelector() {
        Forms& f = app_->forms;
        Measure({{0, 30}, {0, 80}});
        QCOMPARE(f.Label2->text(), QStringLiteral("50"));
        // A choice from the open list.
        f.Combo1->showPopup();
        QAbstractItemView* view = f.Combo1->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(f.Label3->text(), QStringLiteral("km"));
        QCOMPARE(f.Combo1->currentIndex(), 1);
        QVERIFY(f.Text1->hasFocus());
        // A choice by key.
        f.Combo1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.Combo1, Qt::Key_Up);
        QCOMPARE(f.Label3->text(), QStringLiteral("m"));
        QVERIFY(f.Text1->hasFocus());
        // The program's choice.
        f.Combo1->SetListIndex(1);
        QCOMPARE(f.Label3->text(), QStringLiteral("km"));
        QCOMPARE(f.Combo1->currentIndex(), 1);
    }

    // A disabled button takes no click; Accumulate is enabled by a second
    // route point and disabled again by its own press.
    void buttonsEnabledState() {
        Forms& f = app_->forms;
        QTest::mouseClick(f.Command4, Qt::LeftButton);
        QVERIFY(f.Label6->isHidden());
        Measure({{0, 30}});
        QVERIFY(!f.Command4->isEnabled());
        app_->ClickAt(app_->ScreenOf({100, 400}) + QPoint(0, 60));
        QVERIFY(f.Command4->isEnabled());
        QTest::mouseClick(f.Command4, Qt::LeftButton);
        QVERIFY(!f.Command4->isHidden() && !f.Command4->isEnabled());
        QVERIFY(!f.Label6->isHidden());
        QCOMPARE(app_->State().RouteCount, 0);
        // Back through its key, Reset through a click.
        app_->ClickAt(app_->ScreenOf({100, 400}) + QPoint(0, 60));
        f.Command1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.Command1, Qt::Key_Space);
        QCOMPARE(app_->State().RouteCount, 0);
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QVERIFY(f.Label6->isHidden());
        QCOMPARE(app_->State().ScaleCount, 0);
    }

    // The overlay is translucent, frameless, and where the core put it.
    void overlayWindow() {
        OverlayWindow& o = *app_->forms.Form2;
        QVERIFY(o.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(o.windowOpacity(), 100 / 255.0);
        QCOMPARE(o.geometry(), QRect(17, 131, 767, 633));
        QCOMPARE(o.View().geometry(), QRect(1, 1, 765, 631));
        QCOMPARE(o.View().Image().size(), QSize(765, 631));
        QCOMPARE(o.accessibleName(), QString::fromUtf8(design::OverlayName));
        QCOMPARE(app_->forms.OverlayLabel1->parentWidget(), &o.View());
    }

    // The resize notification comes for start-up's own width change and for
    // the first show, both inside the load, then for minimise and restore;
    // the overlay, shown early by the first, reaches the screen only once,
    // at its final place.
    void startUpSequence() {
        app_.reset();
        app_ = fixture_.Make();
        StartUpLog log(app_->program, app_->forms);
        app_->forms.Connect(log);
        app_->forms.HoldShowing();
        log.Form1_Load();
        const int full = 767;
        using R = StartUpLog::Resize;
        QCOMPARE(log.resizes, (std::vector<R>{{true, false, false, full}, {true, true, true, full}}));
        QVERIFY(log.overlayOnScreen.empty());
        app_->forms.ReleaseShowing();
        QVERIFY(QTest::qWaitFor([&] { return !log.overlayOnScreen.empty(); }, 2000));
        QCOMPARE(log.overlayOnScreen, (std::vector<QRect>{{17, 131, 767, 633}}));
        // Once the panel's frame is known, the width asked for is its outer
        // width again: a size change.
        PanelWindow& panel = *app_->forms.Form1;
        QTRY_COMPARE(log.resizes.size(), 3u);
        QCOMPARE(log.resizes.back().panelWidth, full - (panel.frameGeometry().width() - panel.width()));

        panel.setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(log.resizes.size(), 4u);
        QVERIFY(!app_->forms.Form2->isVisible());
        panel.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(log.resizes.size(), 5u);
        QVERIFY(app_->forms.Form2->isVisible());
        QCOMPARE(log.overlayOnScreen.size(), 2u);
        QCOMPARE(log.overlayOnScreen.back(), QRect(17, 131, 767, 633));
    }

    // Return on a focused button acts as Space does.
    void returnPressesAFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void returnPressesAFocusedButton() {
        QFETCH(int, key);
        Forms& f = app_->forms;
        QTest::keyClicks(f.Text1, "100");
        f.Command5->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Command5, static_cast<Qt::Key>(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(f.Text1->text(), QString());  // Reset clears the scale text
    }

    void windowStyleCalls() {
        OverlayWindow& o = *app_->forms.Form2;
        qt::Desktop& d = app_->desktop;
        d.SetWindowLongW(o, GwlExStyle, 0);
        QCOMPARE(o.windowOpacity(), 1.0);
        d.SetLayeredWindowAttributes(o, 0, 100, LwaAlpha);
        QCOMPARE(o.windowOpacity(), 1.0);  // not layered: no alpha
        d.SetWindowLongW(o, GwlExStyle, WsExLayered);
        d.SetLayeredWindowAttributes(o, 0, 200, LwaAlpha);
        QCOMPARE(o.windowOpacity(), 200 / 255.0);
    }

    // Asked by the desktop to close, the overlay refuses; closing the panel
    // closes both, and Exit ends at once.
    void closingAndEnding() {
        Forms& f = app_->forms;
        f.Form2->windowHandle()->close();
        QVERIFY(f.Form2->isVisible());
        f.Form1->windowHandle()->close();
        QVERIFY(!f.Form1->isVisible());
        QVERIFY(!f.Form2->isVisible());
        QVERIFY(!app_->desktop.Ended());
    }
    void exitEndsAtOnce() {
        QTest::mouseClick(app_->forms.Command3, Qt::LeftButton);
        QVERIFY(app_->desktop.Ended());
        QVERIFY(!app_->forms.Form1->isVisible());
        QVERIFY(!app_->forms.Form2->isVisible());
    }

    // One program per user: the lock in the runtime directory says whether
    // another runs; one left by a program that died is taken over, and one
    // that cannot be made keeps nobody out.
    void singleInstance() {
        const QString path = fixture_.Dir() + "/instance.lock";
        auto first = std::make_unique<qt::Desktop>(path);
        QVERIFY(!EndIfAnotherInstance(*first));
        qt::Desktop second(path);
        QVERIFY(EndIfAnotherInstance(second));
        QVERIFY(second.Ended());
        QVERIFY(!first->Ended());
        // However long the first has been running.
        QFile lockFile(path);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        lockFile.close();
        QVERIFY(qt::Desktop(path).AnotherInstanceRunning());
        first.reset();
        qt::Desktop third(path);
        QVERIFY(!third.AnotherInstanceRunning());
    }
    void staleLockIsTakenOver() {
        const QString path = fixture_.Dir() + "/stale.lock";
        const pid_t child = fork();
        if (child == 0) {
            QLockFile lock(path);
            _exit(lock.tryLock(0) ? 0 : 1);  // dies holding it
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::exists(path));
        qt::Desktop d(path);
        QVERIFY(!d.AnotherInstanceRunning());
    }
    void unusableLockDirectory() {
        qt::Desktop d(fixture_.Dir() + "/missing/dir/varnholt.lock");
        QVERIFY(!d.AnotherInstanceRunning());
    }
    void lockLivesInTheRuntimeDirectory() {
        qputenv("XDG_RUNTIME_DIR", fixture_.Dir().toLocal8Bit());
        QCOMPARE(qt::Desktop().LockPath(), fixture_.Dir() + "/varnholt.lock");
    }
};

QTEST_MAIN(PanelTest)
#include "panel_test.moc"
