#include "shell/SSBMStore.h"

#include <QFileInfo>

void CloseSSBM() {}

bool OpenSSBM()
{
    return true;
}

bool ResetSSBM()
{
    return true;
}

bool SaveBookmark(const QFileInfo&, const QString&)
{
    return true;
}

QString LoadBookmark(const QFileInfo&)
{
    return QString();
}
