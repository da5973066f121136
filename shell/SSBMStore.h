#pragma once

// File-access bookmarks and their permissions. This platform grants file access without
// them, so every call answers at once with a fixed result and touches nothing.

#include <QString>

class QFileInfo;

void CloseSSBM();
bool OpenSSBM();
bool ResetSSBM();
bool SaveBookmark(const QFileInfo& file, const QString& bookmark);
QString LoadBookmark(const QFileInfo& file);
