#include "framework/LayoutFonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

void ApplyPixelSizes(QWidget* window)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QVariant size = control->property("pixelSize");
        if (!size.isValid())
            continue;
        // Only the size is the control's own: the family and the rest still follow the
        // system font.
        QFont font = control->font();
        font.setPixelSize(size.toInt());
        control->setFont(font);
    }
}
