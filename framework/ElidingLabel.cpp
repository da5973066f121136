#include "framework/ElidingLabel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace {

const QString Ellipsis = QStringLiteral("…");

// The text broken into lines of at most the given width in the tooltip's font, at word
// boundaries where there are any: Qt wraps a long plain tooltip only between words, so a
// long number would run off the screen.
QString wrappedForToolTip(const QString& text, int width)
{
    QTextLayout layout(text, QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ElidingLabel::ElidingLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ElidingLabel::setText(const QString& text)
{
    QLabel::setText(text);
    followText();
}

QRect ElidingLabel::textArea() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

// As QLabel draws plain text.
int ElidingLabel::textFlags() const
{
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags =
        QStyle::visualAlignment(direction, alignment()) |
        (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

bool ElidingLabel::fits(const QString& text) const
{
    const QRect area = textArea();
    const QFontMetrics metrics = fontMetrics();
    if (!wordWrap())
        return metrics.horizontalAdvance(text) <= area.width();
    // Word wrap leaves a word wider than the label whole, on a line of its own. A label
    // lower than a line still shows one.
    const QRect needed = metrics.boundingRect(area, textFlags(), text);
    const int oneLine = metrics.boundingRect(area, textFlags(), Ellipsis).height();
    return needed.width() <= area.width() && needed.height() <= qMax(area.height(), oneLine);
}

QString ElidingLabel::shownText() const
{
    const QString whole = text();
    if (fits(whole))
        return whole;
    // The longest start that fits with "…" after it, found by halving.
    auto shortened = [&whole](qsizetype length) -> QString {
        if (length > 0 && length < whole.size() && whole.at(length).isLowSurrogate())
            --length;
        while (length > 0 && whole.at(length - 1).isSpace())
            --length;
        return whole.left(length) + Ellipsis;
    };
    qsizetype fitting = 0, tooLong = whole.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(shortened(middle)))
            fitting = middle;
        else
            tooLong = middle;
    }
    return shortened(fitting);
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // The whole text, in lines that leave room on the screen under the pointer.
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
        const QScreen* under = QGuiApplication::screenAt(at);
        if (!under)
            under = screen();
        const int width = qMin(QFontMetrics(QToolTip::font()).averageCharWidth() * 80,
                               under->availableGeometry().width() / 2);
        QToolTip::showText(at, wrappedForToolTip(toolTip(), width), this, QRect(),
                           toolTipDuration());
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws plain text, with the shortened text in its place.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textArea(), textFlags(), palette(), isEnabled(), shown,
                          foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    followText();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        followText();
        break;
    default:
        break;
    }
}

void ElidingLabel::followText()
{
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
}
