#pragma once

// Places the controls of a page (of a tab panel, say) at positions given in the
// coordinates of an ancestor, the window's content area, wherever the page itself lies:
// the page's origin depends on the style's tab bar and frame, the positions do not.

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QRect>

class WindowPositionLayout : public QLayout {
public:
    // Takes every child widget of page, reading its current geometry as coordinates of
    // content.
    WindowPositionLayout(QWidget* page, QWidget* content);
    ~WindowPositionLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        QRect inContent;
    };
    QList<Placed> items_;
    QPointer<QWidget> content_;
};
