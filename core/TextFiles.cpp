#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

bool OpenRegularFile(QFile& file)
{
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Swapped for something else since it was looked at.
    if (file.isSequential()) {
        file.close();
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 bound, QByteArrayView ends)
{
    // In pieces, into a buffer on the stack: a read of the whole bound at once would reserve
    // it all for a file of a few bytes.
    QByteArray bytes;
    char piece[16 * 1024];
    for (;;) {
        const qint64 read = device.read(piece, sizeof piece);
        if (read <= 0)
            return bytes;
        const QByteArrayView chunk(piece, read);
        const auto found = std::find_first_of(chunk.begin(), chunk.end(), ends.begin(), ends.end());
        const qsizetype at = found == chunk.end() ? -1 : found - chunk.begin();
        bytes += at < 0 ? chunk : chunk.first(at);
        if (bytes.size() > bound)
            return std::nullopt;
        if (at >= 0)
            return bytes;
    }
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    QSaveFile file(path);
    // The temporary file needs a folder that takes new files; where the user may change the
    // file but not its folder, the file is written where it is.
    file.setDirectWriteFallback(target.exists() && target.isWritable() &&
                                !QFileInfo(target.canonicalPath()).isWritable());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A small write only fills QSaveFile's buffer, and commit() replaces the old file even
    // when flushing that buffer fails (a full disk): it counts once every byte is out.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // commit() after cancelling drops the temporary file; a QSaveFile destroyed open
        // would remove the file it writes, the real one when it writes in place.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
