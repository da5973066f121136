#pragma once

#include <QLabel>

// A plain-text label that never shows its text silently cut: a text that does not fit is
// drawn shortened at its end, "…" after as much of its start as fits (a number's leading
// digits carry its size), and the whole text becomes the tooltip until it fits again. One
// line, or with word wrap as many lines as the label's height holds, the last of them
// ending in "…". A long tooltip is broken into lines that leave room on the screen.
// text() and toolTip() are always the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // QLabel::setText is not virtual: the tooltip follows only a text set through here.
    void setText(const QString& text);

    // The text as drawn: the whole text, or as much of its start as fits, then "…".
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textArea() const;
    int textFlags() const;
    bool fits(const QString& text) const;
    void followText();
};
