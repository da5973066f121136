#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    if (!QFileInfo(file.fileName()).isFile() || !file.open(mode))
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
        if (read < 0)
            return std::nullopt;
        if (read == 0)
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

namespace {

// The longest name a file in folder may have, in the units the file system counts: bytes
// here, UTF-16 code units on Windows.
qsizetype longestName(const QString& folder)
{
#ifdef Q_OS_UNIX
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (longest > 0)
        return qsizetype(longest);
#else
    Q_UNUSED(folder);
#endif
    return 255;
}

qsizetype nameLength(const QString& name)
{
#ifdef Q_OS_UNIX
    return QFile::encodeName(name).size();
#else
    return name.size();
#endif
}

// Whether a temporary file can be made beside file to replace it: its folder takes new
// files, and its name leaves room for the suffix that QSaveFile gives the temporary name.
bool roomBeside(const QFileInfo& file)
{
    constexpr qsizetype TemporarySuffix = 7; // ".XXXXXX"
    const QString folder = file.absolutePath();
    return QFileInfo(folder).isWritable() &&
           nameLength(file.fileName()) + TemporarySuffix <= longestName(folder);
}

// Writes bytes to a temporary file beside path that then replaces it.
bool replace(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A small write only fills QSaveFile's buffer, and commit() replaces the old file even
    // when flushing that buffer fails (a full disk): it counts once every byte is out.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // commit() after cancelling drops the temporary file.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// Makes the file at path, which does not exist yet, holding bytes; a file that cannot be
// written whole is removed again.
bool writeNew(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) == bytes.size())
        return true;
    file.remove();
    return false;
}

// Writes bytes over the regular file at path where it is. The bytes past its old end go
// first, so that a full disk or a size limit fails before anything old is overwritten;
// after any failure the old bytes are written back and the old size restored.
bool overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const qint64 oldSize = file.size();
    const qint64 common = std::min(oldSize, qint64(bytes.size()));
    const QByteArray old = file.read(common);
    if (old.size() != common)
        return false;
    const auto writeAt = [&](qint64 at, QByteArrayView part) {
        return file.seek(at) && file.write(part.data(), part.size()) == part.size();
    };
    const QByteArrayView whole(bytes);
    if ((whole.size() > oldSize && !writeAt(oldSize, whole.sliced(common))) ||
        !writeAt(0, whole.first(common)) ||
        (whole.size() < oldSize && !file.resize(whole.size()))) {
        writeAt(0, old);
        file.resize(oldSize);
        return false;
    }
    return true;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    // Where the temporary file cannot be made (the user may change the file but not its
    // folder, or its name is as long as names get), the file is written where it is.
    // QSaveFile replaces a link's target, so that is where the room is looked for.
    if (roomBeside(target.exists() ? QFileInfo(target.canonicalFilePath()) : target))
        return replace(path, bytes);
    return target.exists() ? overwrite(path, bytes) : writeNew(path, bytes);
}
