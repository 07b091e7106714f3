#include "platform/qt/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include "design.h"
#include "platform/qt/controls.h"
#include "platform/qt/units.h"

namespace varnholt::qt {

namespace {

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

std::optional<QPoint>& HandledPointer() {
    static std::optional<QPoint> pointer;
    return pointer;
}

}  // namespace

PointerOfEvent::PointerOfEvent(QPoint global) : outer_(HandledPointer()) { HandledPointer() = global; }

PointerOfEvent::~PointerOfEvent() { HandledPointer() = outer_; }

QPoint ScreenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

namespace {

// Empty when the user has no private runtime directory: no lock then.
QString RuntimeLockPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/varnholt.lock");
}

}  // namespace

void ChooseX11UnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
}

void LeaveOutInputMethods() { qputenv("QT_IM_MODULE", "none"); }

bool LoadQtTranslations(const QLocale& locale) {
    // Lives as long as the application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Desktop::Desktop() : Desktop(RuntimeLockPath()) {}

Desktop::Desktop(QString lockPath) : lockPath_(std::move(lockPath)) {}

float Desktop::ScreenWidth() const { return DesignOf(ScreenSize().width()); }

float Desktop::ScreenHeight() const { return DesignOf(ScreenSize().height()); }

void Desktop::GetCursorPos(ScreenPoint& point) {
    const QPoint p = HandledPointer().value_or(QCursor::pos()) - ScreenOrigin();
    point = {p.x(), p.y()};
}

void Desktop::SetCursorPos(ScreenPoint point) { QCursor::setPos(ScreenOrigin() + QPoint(point.x, point.y)); }

void Desktop::SetWindowLongW(Window& window, std::int32_t index, std::int32_t value) {
    auto* w = dynamic_cast<TopLevel*>(&window);
    if (w && index == GwlExStyle) w->SetExtendedStyle(value);
}

// The color key has no counterpart in Qt; the core never sets one.
void Desktop::SetLayeredWindowAttributes(Window& window, Color, std::uint8_t alpha,
                                         std::uint32_t flags) {
    auto* w = dynamic_cast<TopLevel*>(&window);
    if (w && (flags & LwaAlpha) != 0) w->SetLayeredAlpha(alpha);
}

bool Desktop::AnotherInstanceRunning() {
    if (lockPath_.isEmpty() || (lock_ && lock_->isLocked())) return false;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // An instance may run for days: only the death of its process makes
    // its lock stale, never the lock's age.
    lock_->setStaleLockTime(0);
    // A lock left by a program that died is taken over.
    if (lock_->tryLock(0)) return false;
    // Only a lock held by a running instance counts; a lock that cannot be
    // made at all must not keep the program from starting.
    return lock_->error() == QLockFile::LockFailedError;
}

// Ends the event loop; the windows go at once, and no close handler runs.
void Desktop::End() {
    ended_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window shown but not on screen yet must stay off it too.
        if (auto* t = dynamic_cast<TopLevel*>(w)) t->SetVisible(false);
        else w->hide();
    }
    QCoreApplication::exit(0);
}

void Desktop::SetClipboardText(std::string_view utf8) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Made when asked for, and gone when closed: nothing of it exists at start-up.
int Desktop::PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) {
    QMenu menu(dynamic_cast<QWidget*>(&owner));
    menu.setObjectName(QStringLiteral("ReadoutMenu"));
    for (std::string_view item : items)
        menu.addAction(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    const auto* under = dynamic_cast<const QWidget*>(at);
    const QPoint place = under ? under->mapToGlobal(QPoint(0, under->height())) : QCursor::pos();
    const QAction* chosen = menu.exec(place);
    return chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
}

}  // namespace varnholt::qt
