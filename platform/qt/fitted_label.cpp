// A label's caption that is wider than the label: drawn smaller, then cut
// at the left behind "…", as FitCaption chooses, so that it never shows a
// shorter number than its own; and a caption on a window that draws its own
// translucency. text() stays the whole caption, which is what
// screen readers and test drivers read.
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "model/readout_fit.h"
#include "platform/qt/controls.h"

namespace varnholt::qt {

namespace {

QFont AtSize(const QFont& font, int pixels) {
    QFont f(font);
    f.setPixelSize(pixels);
    return f;
}

int DesignPixels(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

FittedCaption LabelControl::Fitted() const {
    const QFont design = font();
    if (wordWrap()) return {DesignPixels(design), Caption()};
    return FitCaption(Caption(), contentsRect().width(), DesignPixels(design),
                      [&design](std::string_view text, int pixels) {
                          return QFontMetrics(AtSize(design, pixels)).horizontalAdvance(FromUtf8(text));
                      });
}

void LabelControl::paintEvent(QPaintEvent* event) {
    // A box of several lines wraps its caption instead.
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    const FittedCaption fitted = Fitted();
    if (alpha_ == 255 && fitted.pixelSize == DesignPixels(font()) && fitted.shown == Caption()) {
        QLabel::paintEvent(event);
        return;
    }
    const QFont small = AtSize(font(), fitted.pixelSize);
    const QString shown = FromUtf8(fitted.shown);
    const QRect box = contentsRect();
    const int width = QFontMetrics(small).horizontalAdvance(shown);
    int x = box.left();
    if (alignment() & Qt::AlignRight) x = box.right() + 1 - width;
    if (alignment() & Qt::AlignHCenter) x = box.left() + (box.width() - width) / 2;
    // On the baseline the caption has at its design size, beside its
    // neighbours. The background is the widget's own fill, already done.
    const int baseline = box.top() + QFontMetrics(font()).ascent();
    QPainter painter(this);
    painter.setFont(small);
    QColor pen = palette().color(foregroundRole());
    if (alpha_ != 255) {
        // Written, not blended: a glyph's edge then lies between the text and
        // the surface beneath at the window's one alpha, as the window
        // manager's opacity would show it.
        pen.setAlpha(alpha_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.setPen(pen);
    painter.drawText(QPoint(x, baseline), shown);
}

void LabelControl::SetAlpha(std::uint8_t alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    update();
}

bool LabelControl::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLabel::event(event);
    const std::string tip = LabelToolTip(Caption(), Fitted(), toolTip().toStdString());
    if (tip.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), FromUtf8(tip), this);
    }
    return true;
}

}  // namespace varnholt::qt
