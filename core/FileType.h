#pragma once

// A description of a document type, the way desktop systems register one: its name, the
// extensions that mark it, the classic Mac OS type and creator codes, its MIME type and
// the types it conforms to. The file dialogs read the extensions as their filter.

#include <QString>
#include <QStringList>

struct FileType {
    QString name;
    QString extensions; // ";"-separated, each with its leading "."
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = false;
    QStringList conformsTo;

    // The extensions as a file dialog filter: "voyacal (*.voyacal)".
    QString DialogFilter() const;
};
