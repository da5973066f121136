#include "core/CalcFileType.h"

namespace {

FileType& calcFileType()
{
    static FileType type;
    return type;
}

} // namespace

const FileType& CalcFileType()
{
    return calcFileType();
}

void InitCalcFileType()
{
    FileType& type = calcFileType();
    type = FileType();
    type.name = QStringLiteral("voyacal");
    type.extensions = QStringLiteral(".voyacal");
    type.macType = QStringLiteral("TEXT");
    type.macCreator = QStringLiteral("????");
    type.mimeType = QString();
    type.imported = true;
    type.conformsTo = QStringList();
}
