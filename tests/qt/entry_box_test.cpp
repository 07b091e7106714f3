// The entry box through real key, mouse, menu and input-method events.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include "platform/qt/input.h"
#include "qt_app.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

// Lets the optional code be a column of a QTest data table, which carries its values as
// meta-types. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(std::optional<std::int16_t>)

namespace {

// One keystroke of a script: a key with its modifiers and the text the
// event carries.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // Kept apart from the key because the two need not agree: Ctrl+V may come with "v" or with
    // "\x16", and a full-width digit has text but no key of its own.
    QString text;
};

// Builds an unmodified stroke from one ASCII character. A character outside the cases below, such
// as a capital letter, keeps Key_unknown and still carries its text.
Stroke Char(char c) {
    const QChar ch = QLatin1Char(c);
    Qt::Key key = Qt::Key_unknown;
    // Qt numbers its digit keys and its letter keys in unbroken runs, so an offset finds the key:
    // '7' gives Key_0 + 7, which is Key_7, and 'c' gives Key_A + 2, which is Key_C.
    if (c >= '0' && c <= '9') key = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    else if (c >= 'a' && c <= 'z') key = static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
    else if (c == '.') key = Qt::Key_Period;
    else if (c == ' ') key = Qt::Key_Space;
    else if (c == '-') key = Qt::Key_Minus;
    else if (c == ',') key = Qt::Key_Comma;
    return {key, Qt::NoModifier, QString(ch)};
}

// Goes byte by byte up to the terminating null, so it suits ASCII only: a full-width digit in
// UTF-8 would fall apart into three strokes. Rows with such text build their Stroke directly. An
// empty string gives no strokes.
QList<Stroke> Chars(const char* s) {
    QList<Stroke> out;
    for (; *s; ++s) out << Char(*s);
    return out;
}

}  // namespace

// Has to follow the complete Stroke and stand outside the unnamed namespace, yet come before the
// typing table uses the list as a column.
Q_DECLARE_METATYPE(QList<Stroke>)

class EntryBoxTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    // A fresh program for each test and each data row, made in init and destroyed in cleanup.
    std::unique_ptr<QtApp> app_;
    // Borrowed from the forms of app_, so it is good only between init and cleanup.
    EntryBoxControl* box_ = nullptr;

    // Sends a press and a release for each stroke straight to the box. The text is passed
    // explicitly because QTest::keyClick would derive it from the key, and could then not send a
    // full-width digit.
    void Send(const QList<Stroke>& strokes) {
        for (const Stroke& s : strokes) QTest::sendKeyEvent(QTest::Click, box_, s.key, s.text, s.mods);
    }

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
        box_ = app_->forms.Text1;
        // A known clipboard for each row: a paste that slipped through would show in the box, and
        // a cut or copy would replace this text.
        QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
    }
    // Ends the old program before init makes the next. Left to the assignment in init, the old one
    // would still be alive while the new one was being made.
    void cleanup() { app_.reset(); }

    // A QLineEdit stops at 32,767 characters unless told otherwise.
    void takesTextsBeyondALineEditsDefaultLimit() {
        // 40,000 is above the 32,767 limit, so a box with Qt's default would cut the text and fail
        // the first size check.
        const std::string digits(40000, '7');
        box_->SetText(digits);
        QCOMPARE(box_->Text().size(), digits.size());
        // Setting the cursor also drops any selection, so the 8 is added at the end instead of
        // replacing text: 40,000 characters become 40,001.
        box_->setCursorPosition(static_cast<int>(digits.size()));
        QTest::keyClick(box_, Qt::Key_8, Qt::NoModifier);
        QCOMPARE(box_->Text().size(), digits.size() + 1);
    }

    // Each row gives a key event and the code expected of it. An empty Code() means the key has no
    // character code, which is different from a code of zero.
    void characterCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<std::int16_t>>("code");
        const int ctrl = Qt::ControlModifier;
        using Code = std::optional<std::int16_t>;
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << "7" << Code(55);
        QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << Code(55);
        QTest::newRow("point") << int(Qt::Key_Period) << 0 << "." << Code(46);
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << Code(97);
        QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << Code(65);
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << Code(8);
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << "\r" << Code(13);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << Code(13);
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << Code(27);
        // Qt Test's text for Ctrl+V is "v", an X server's is "\x16".
        QTest::newRow("ctrl+v as Qt Test sends it") << int(Qt::Key_V) << ctrl << "v" << Code(22);
        QTest::newRow("ctrl+v as X sends it") << int(Qt::Key_V) << ctrl << "\x16" << Code(22);
        // Ctrl with a letter gives the letter's place in the alphabet: C is 3, X is 24, and A is 1
        // even with Shift held.
        QTest::newRow("ctrl+c") << int(Qt::Key_C) << ctrl << "c" << Code(3);
        QTest::newRow("ctrl+x") << int(Qt::Key_X) << ctrl << "x" << Code(24);
        QTest::newRow("ctrl+shift+a") << int(Qt::Key_A) << (ctrl | int(Qt::ShiftModifier)) << "A" << Code(1);
        // The event carries no text here, so the 127 has to come from the key and its modifier.
        QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << ctrl << "" << Code(127);
        // 0xFF15 is 65301, too large for a signed 16-bit value. The cast wraps it to -235, and the
        // code under test has to wrap the same way.
        QTest::newRow("full-width digit") << int(Qt::Key_unknown) << 0 << "５" << Code(static_cast<std::int16_t>(0xFF15));
        QTest::newRow("hiragana") << int(Qt::Key_unknown) << 0 << "あ" << Code(0x3042);
        // AltGr arrives as Ctrl and Alt together, and then the text counts. Ctrl or Alt alone with
        // a digit gives no code, as the next two rows show.
        QTest::newRow("AltGr character") << int(Qt::Key_unknown) << int(Qt::AltModifier | Qt::ControlModifier) << "€" << Code(0x20AC);
        QTest::newRow("ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << Code();
        QTest::newRow("alt+digit") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << Code();
        // The text is "\x7f", character 127, yet no code is expected: Delete has to be told by its
        // key, not by its text.
        QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << Code();
        QTest::newRow("left arrow") << int(Qt::Key_Left) << 0 << "" << Code();
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "" << Code();
        QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << Code();
    }
    void characterCodes() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(std::optional<std::int16_t>, code);
        // The event is only built and handed to CharacterCode, never sent, so this checks the
        // mapping apart from the box.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
        QCOMPARE(CharacterCode(event), code);
    }

    void typing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<QList<Stroke>>("strokes");
        QTest::addColumn<QString>("after");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        // The second point is refused and the digit after it still taken, so "12.5.3" ends as
        // "12.53".
        QTest::newRow("digits and one point") << "" << false << Chars("12.5.3") << "12.53";
        QTest::newRow("a leading point") << "" << false << Chars(".5") << ".5";
        QTest::newRow("letters and signs") << "" << false << Chars("a -,x") << "";
        // The point already in the text counts even though it is selected and would be replaced,
        // so the key is refused and the selection stays as it was.
        QTest::newRow("point over a selected point") << "1.5" << true << Chars(".") << "1.5";
        QTest::newRow("digit over the selection") << "1.5" << true << Chars("2") << "2";
        QTest::newRow("backspace") << "12" << false << QList<Stroke>{{Qt::Key_Backspace, {}, "\b"}} << "1";
        QTest::newRow("backspace on nothing") << "" << false << QList<Stroke>{{Qt::Key_Backspace, {}, "\b"}} << "";
        QTest::newRow("return adds nothing") << "5" << false << QList<Stroke>{{Qt::Key_Return, {}, "\r"}} << "5";
        // With init's clipboard, a paste that got through would leave "712abc".
        QTest::newRow("ctrl+v pastes nothing") << "7" << false << QList<Stroke>{{Qt::Key_V, ctrl, "v"}} << "7";
        QTest::newRow("ctrl+x cuts nothing") << "15" << true << QList<Stroke>{{Qt::Key_X, ctrl, "x"}} << "15";
        QTest::newRow("ctrl+z undoes nothing") << "" << false << Chars("9") + QList<Stroke>{{Qt::Key_Z, ctrl, "z"}} << "9";
        QTest::newRow("full-width digit") << "" << false << QList<Stroke>{{Qt::Key_unknown, {}, "５"}} << "";
        QTest::newRow("alt+digit") << "" << false << QList<Stroke>{{Qt::Key_1, Qt::AltModifier, "1"}} << "";
        QTest::newRow("keypad digits") << "" << false << QList<Stroke>{{Qt::Key_4, Qt::KeypadModifier, "4"}, {Qt::Key_2, Qt::KeypadModifier, "2"}} << "42";
        // Keys without a character code are the box's own.
        QTest::newRow("delete") << "15" << false << QList<Stroke>{{Qt::Key_Home, {}, ""}, {Qt::Key_Delete, {}, "\x7f"}} << "5";
    }
    void typing() {
        QFETCH(QString, before);
        QFETCH(bool, allSelected);
        QFETCH(QList<Stroke>, strokes);
        QFETCH(QString, after);
        // QLineEdit's own setText passes no key rule and puts the cursor at the end, which is why
        // Backspace on "12" leaves "1".
        box_->setText(before);
        if (allSelected) box_->selectAll();
        Send(strokes);
        QCOMPARE(box_->text(), after);
        // Checked for every row, since a Ctrl+X could leave the box alone and still copy the
        // selection.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12abc"));
    }

    // Every keystroke with a code clears the red box, a cancelled one too;
    // one without a code leaves it red.
    void keystrokeClearsTheErrorColor() {
        // Read before the box is marked, because clearing the mark has to bring back exactly this
        // color.
        const QColor normal = box_->palette().color(QPalette::Base);
        box_->SetBackColor(MarkColor);
        QCOMPARE(box_->palette().color(QPalette::Base), QColor(255, 0, 0));
        QTest::keyClick(box_, Qt::Key_Delete);
        QCOMPARE(box_->BackColor(), MarkColor);
        // Q has a code but is no digit or point, so the key is cancelled and still clears the
        // mark.
        QTest::keyClick(box_, Qt::Key_Q);
        QCOMPARE(box_->BackColor(), SystemWindowColor);
        QCOMPARE(box_->palette().color(QPalette::Base), normal);
    }

    void returnRecomputesTheReadout() {
        const QPoint o = app_->ScreenOf({300, 400});
        // The first two clicks set a scale bar of 100 pixels. With "50" as its length a pixel is
        // worth 0.5, so the 20-pixel route reads 10.
        app_->ClickAt(o);
        app_->ClickAt(o + QPoint(100, 0));
        QTest::keyClicks(box_, "50");
        app_->ClickAt(o);
        app_->ClickAt(o + QPoint(0, 20));
        QCOMPARE(app_->forms.Label2->text(), QStringLiteral("10"));
        QTest::keyClick(box_, Qt::Key_Backspace);
        QTest::keyClick(box_, Qt::Key_Backspace);
        QTest::keyClicks(box_, "100");
        // Editing the scale text alone leaves the old readout. Return then applies 100 over 100
        // pixels, and the same 20 pixels read 20.
        QCOMPARE(app_->forms.Label2->text(), QStringLiteral("10"));
        QTest::keyClick(box_, Qt::Key_Return);
        QCOMPARE(app_->forms.Label2->text(), QStringLiteral("20"));
    }

    // Composed input never reaches the box.
    void inputMethodIsOff() {
        QVERIFY(!box_->testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("５０"));
        // Sent straight to the widget, past the attribute checked above, so the box itself has to
        // ignore the committed text.
        QCoreApplication::sendEvent(box_, &commit);
        QCOMPARE(box_->text(), QString());
    }

    // Paste from the box's own menu passes no key rule, as on Windows; the
    // text arrives whole up to its first line break, as in a one-line box on
    // Windows, and the program goes on working with it.
    void pasteFromTheContextMenu_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and letters") << "12abc" << "12abc";
        QTest::newRow("full-width and a surrogate pair") << "１２😀.5" << "１２😀.5";
        QTest::newRow("long") << QString(5000, QLatin1Char('9')) << QString(5000, QLatin1Char('9'));
        QTest::newRow("a line break inside") << "3\n4" << "3";
        QTest::newRow("a line break after") << "25\n" << "25";
        QTest::newRow("a Windows line break after") << "25\r\n" << "25";
        // A lone carriage return ends the line too: the result is "25", not "257".
        QTest::newRow("a carriage return alone") << "25\r7" << "25";
        QTest::newRow("a line break first") << "\n25" << "";
    }
    void pasteFromTheContextMenu() {
        QFETCH(QString, clip);
        QFETCH(QString, expected);
        QGuiApplication::clipboard()->setText(clip);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, box_->rect().center(),
                                    box_->mapToGlobal(box_->rect().center()));
        // The menu has to open without blocking, since the test goes on after this call to find it
        // as the active pop-up.
        QCoreApplication::sendEvent(box_, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // This is the object name Qt gives the paste action of a line edit's standard menu, so the
        // search does not depend on the menu's language.
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        QCOMPARE(box_->text(), expected);
        QCOMPARE(QString::fromStdString(box_->Text()), expected);

        // The focus rule counts the text in UTF-16 units, as the box does.
        app_->forms.Combo1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(app_->forms.Combo1, Qt::Key_Tab);
        QVERIFY(box_->hasFocus());
        QCOMPARE(box_->SelStart(), 0);
        // "１２😀.5" counts as 6, since the emoji takes two units. For the empty text both start and
        // length are 0.
        QCOMPARE(box_->SelLength(), int(expected.size()));

        // A measurement still runs with the pasted scale text.
        const QPoint o = app_->ScreenOf({200, 400});
        app_->ClickAt(o);
        app_->ClickAt(o + QPoint(40, 0));
        app_->ClickAt(o + QPoint(0, 30));
        app_->ClickAt(o + QPoint(30, 30));
        QTest::keyClick(box_, Qt::Key_Return);
        // The rows come here with texts as different as "", "12abc" and 5,000 nines, so only the
        // two scale points and some readout are asked for, no value.
        QCOMPARE(app_->State().ScaleCount, 2);
        QVERIFY(!app_->forms.Label2->text().isEmpty());
    }

    // The focus handler runs on every gain of the focus and selects all.
    void focusGainSelectsAll_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("tab") << "tab";
        QTest::newRow("shift+tab") << "backtab";
        QTest::newRow("click") << "click";
        QTest::newRow("program") << "program";
        QTest::newRow("unit choice") << "unit";
    }
    void focusGainSelectsAll() {
        QFETCH(QString, how);
        // Typing leaves the cursor behind the text with nothing selected, so a selection found
        // later comes from the focus gain.
        QTest::keyClicks(box_, "12.5");
        Forms& f = app_->forms;
        // Shift+Tab has to start from the control after the box, the other ways from the one
        // before it. Either way the focus first leaves the box, or there would be no gain.
        if (how == "backtab") {
            f.Command1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(f.Command1, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            f.Combo1->setFocus(Qt::OtherFocusReason);
            if (how == "tab") QTest::keyClick(f.Combo1, Qt::Key_Tab);
            if (how == "click") QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(4, box_->height() / 2));
            if (how == "program") box_->SetFocus();
            // Choosing a unit with the arrow key is itself expected to move the focus to the box.
            if (how == "unit") QTest::keyClick(f.Combo1, Qt::Key_Down);
        }
        QVERIFY(box_->hasFocus());
        QCOMPARE(box_->selectedText(), QStringLiteral("12.5"));
        QCOMPARE(box_->SelStart(), 0);
        QCOMPARE(box_->SelLength(), 4);
        // Typing then replaces the whole value.
        QTest::keyClick(box_, Qt::Key_3);
        QCOMPARE(box_->text(), QStringLiteral("3"));
    }

    // A click into the box from another window activates the panel first,
    // which gives the box the focus back before the press arrives: the
    // whole text is selected all the same, wherever the focus was.
    void clickFromAnotherWindowSelectsAll() {
        QTest::keyClicks(box_, "100");
        QWindow* overlay = app_->forms.Form2->windowHandle();
        overlay->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(overlay));
        QVERIFY(!box_->hasFocus());
        const QPoint at(4, box_->height() / 2);
        // QTest::mouseClick sends a widget its events without moving the desktop's pointer, so the
        // pointer is put where the click lands first.
        QCursor::setPos(box_->mapToGlobal(at));
        app_->forms.Form1->windowHandle()->requestActivate();
        // The activation has to be complete before the press is sent; that order is the case under
        // test.
        QVERIFY(QTest::qWaitForWindowActive(app_->forms.Form1.get()));
        QTest::mouseClick(box_, Qt::LeftButton, {}, at);
        QVERIFY(box_->hasFocus());
        QCOMPARE(box_->selectedText(), QStringLiteral("100"));
        QTest::keyClick(box_, Qt::Key_2);
        QCOMPARE(box_->text(), QStringLiteral("2"));
        // Once that click is handled, the next one only places the cursor.
        QTest::mouseClick(box_, Qt::LeftButton, {}, at);
        QCOMPARE(box_->SelLength(), 0);
    }

    // Qt's own menu texts in the desktop's language, and no shortcut shown
    // that the key rule cancels: every Ctrl key gives a character code.
    void contextMenuInJapaneseWithoutDeadShortcuts() {
        // Loaded before the menu is made, since the actions take their texts when they are
        // created.
        QVERIFY(LoadQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan)));
        // The caller owns the menu, so the unique_ptr deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(box_->ContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        QVERIFY2(texts.contains(QStringLiteral("貼り付け(&P)")), qPrintable(texts.join(u'|')));
        for (const QString& t : texts) {
            // Qt puts a shortcut behind a tab in the action's text. Only Delete may appear there,
            // as it has no character code and is left to the box.
            const qsizetype tab = t.indexOf(u'\t');
            if (tab >= 0) QCOMPARE(t.mid(tab + 1), QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText));
        }
    }

    // A click in a box that has the focus is no gain: it places the cursor.
    void clickWhileFocusedPlacesTheCursor() {
        QTest::keyClicks(box_, "12.5");
        // Two pixels from the left edge is before the middle of the first character, so the cursor
        // lands at 0.
        QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(2, box_->height() / 2));
        QCOMPARE(box_->SelLength(), 0);
        QCOMPARE(box_->SelStart(), 0);
    }

    // Selection positions are the box's own, in UTF-16 units.
    void selectionInUtf16Units() {
        box_->setText(QStringLiteral("😀12"));
        // The emoji fills units 0 and 1, so the "1" is at 2 and the whole text is 4 units long.
        box_->SetSelStart(2);
        box_->SetSelLength(1);
        QCOMPARE(box_->selectedText(), QStringLiteral("1"));
        box_->SetSelStart(0);
        box_->SetSelLength(99);
        QCOMPARE(box_->selectedText(), QStringLiteral("😀12"));
        // Positions past the end are held to it: a length of 99 selects the rest, and a start of
        // 99 becomes 4 and drops the selection.
        box_->SetSelStart(99);
        QCOMPARE(box_->SelStart(), 4);
        QCOMPARE(box_->SelLength(), 0);
    }
};

// Makes the application object that widgets need, then runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(EntryBoxTest)
#include "entry_box_test.moc"
