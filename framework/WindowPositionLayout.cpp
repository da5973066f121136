#include "framework/WindowPositionLayout.h"

#include <QWidget>

WindowPositionLayout::WindowPositionLayout(QWidget* page, QWidget* content)
    : QLayout(nullptr)
    , content_(content)
{
    const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    page->setLayout(this);
    setContentsMargins(0, 0, 0, 0);
    for (QWidget* child : children)
        items_.append({new QWidgetItem(child), child->geometry()});
}

WindowPositionLayout::~WindowPositionLayout()
{
    for (const Placed& placed : items_)
        delete placed.item;
}

void WindowPositionLayout::addItem(QLayoutItem* item)
{
    const QRect where = item->widget() ? item->widget()->geometry() : QRect();
    items_.append({item, where});
}

int WindowPositionLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* WindowPositionLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index).item : nullptr;
}

QLayoutItem* WindowPositionLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index).item;
}

QSize WindowPositionLayout::sizeHint() const
{
    return QSize(0, 0);
}

QSize WindowPositionLayout::minimumSize() const
{
    return QSize(0, 0);
}

void WindowPositionLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QWidget* page = parentWidget();
    if (!page || !content_)
        return;
    const QPoint origin = page->mapTo(content_, QPoint(0, 0));
    for (const Placed& placed : items_) {
        if (QWidget* widget = placed.item->widget())
            widget->setGeometry(placed.inContent.translated(-origin));
    }
}
