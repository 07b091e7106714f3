// What a screen reader hears of a label's new caption.
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

#include "platform/qt/controls.h"

namespace varnholt::qt {

// Qt brings an announcement request with 6.8 (QAccessibleAnnouncementEvent,
// polite by default); before it, a label only reports its name change, which
// screen readers do not read out unasked. This is the one place the request
// goes.
void LabelControl::AnnounceCaption() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text());
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#endif
}

}  // namespace varnholt::qt
