#include "core/AppDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<QString> AppDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    // Each level is made on its own, from the base again, so that either is made anew
    // when it has been removed; mkpath also makes a missing base.
    const QString company = base + QStringLiteral("/Quenbrook");
    if (!QDir().mkpath(company) || !QFileInfo(company).isDir())
        return std::nullopt;
    const QString product = company + QStringLiteral("/Voya");
    if (!QDir().mkpath(product) || !QFileInfo(product).isDir())
        return std::nullopt;
    return product;
}

bool CheckAppDataFolder()
{
    return AppDataFolder().has_value();
}
