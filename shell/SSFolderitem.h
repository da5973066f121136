#pragma once

// A file reference that carries an access bookmark. Nothing on this platform needs one:
// every constructor ignores its arguments and the bookmark is always empty.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <memory>

class SSFolderitem : public QFileInfo {
public:
    SSFolderitem() {}
    SSFolderitem(const QString& /*path*/, qint64 /*pathMode*/) {}
    SSFolderitem(const SSFolderitem& /*other*/)
        : QFileInfo()
    {
    }
    SSFolderitem(const QString& /*text*/, bool /*flag*/) {}
    SSFolderitem(const QFileInfo& /*file*/, bool /*flag*/) {}
    ~SSFolderitem() = default;
    SSFolderitem& operator=(const SSFolderitem&) = delete;

    bool StartAccess() { return false; }
    void StopAccess() {}

    QString Bookmark() const { return QString(); }
    void SetBookmark(const QString& /*bookmark*/) {}

    static std::unique_ptr<SSFolderitem> FromBookmark(const QByteArray& /*data*/)
    {
        return nullptr;
    }

    void* CFURL = nullptr;
    bool SecurityScoped = true;
};
