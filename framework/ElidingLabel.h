#pragma once

#include <QLabel>

// A one-line label that never shows its text silently cut: a text wider than the label
// is drawn shortened at its start, after "…", and the whole text becomes the tooltip
// until it fits again. text() is always the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // QLabel::setText is not virtual: the tooltip follows only a text set through here.
    void setText(const QString& text);

    // The text as drawn: the whole text, or "…" and as much of its end as fits.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textArea() const;
    void followText();
};
