#include "core/FileType.h"

QString FileType::DialogFilter() const
{
    QStringList patterns;
    for (const QString& extension : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + extension.trimmed();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
