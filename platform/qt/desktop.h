// The desktop as a whole: the screen, the cursor, the window-style calls,
// the single-instance lock and ending the program.
#pragma once

#include <QLocale>
#include <QLockFile>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

#include "platform/control_api.h"

namespace varnholt::qt {

// Before the application object exists: the program places its windows and
// reads the pointer's place on the screen, which a Wayland client can do
// neither of, so it runs through X11 (Xwayland under a Wayland session)
// unless the user chose a platform.
void ChooseX11UnlessChosen();

// No input method: the entry box takes only keys typed directly, and no
// other control takes text, so Qt need not load one (or connect to its
// daemon) as it starts.
void LeaveOutInputMethods();

// Qt's own texts (the entry box's menu) in the desktop's language; false
// when Qt has no translation for it.
bool LoadQtTranslations(const QLocale& locale = QLocale::system());

// The primary monitor's top-left corner on the X screen. The program's
// screen coordinates count from there, as Windows' do from the primary
// monitor's corner: a monitor left of or above it lies at negative ones.
QPoint ScreenOrigin();

// While a mouse event is handled, the desktop's pointer is where it was at
// that event, as Windows' message position is: clicks that queue up while
// the program is busy are each taken where they were made, not where the
// pointer has gone since.
class PointerOfEvent {
public:
    explicit PointerOfEvent(QPoint global);
    ~PointerOfEvent();
    PointerOfEvent(const PointerOfEvent&) = delete;
    PointerOfEvent& operator=(const PointerOfEvent&) = delete;

private:
    std::optional<QPoint> outer_;
};

class Desktop final : public varnholt::Desktop {
public:
    // The lock lives in the user's private runtime directory.
    Desktop();
    explicit Desktop(QString lockPath);

    float ScreenWidth() const override;
    float ScreenHeight() const override;
    void GetCursorPos(ScreenPoint& point) override;
    void SetCursorPos(ScreenPoint point) override;
    void SetClipboardText(std::string_view utf8) override;
    int PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) override;
    void SetWindowLongW(Window& window, std::int32_t index, std::int32_t value) override;
    void SetLayeredWindowAttributes(Window& window, Color key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    bool AnotherInstanceRunning() override;
    // running_instance.cpp
    void ShowRunningInstance() override;
    void End() override;

    bool Ended() const { return ended_; }
    const QString& LockPath() const { return lockPath_; }

private:
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    bool ended_ = false;
};

}  // namespace varnholt::qt
