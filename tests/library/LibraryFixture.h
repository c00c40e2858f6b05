#pragma once
// Small programs for the library tests: a 4096-byte block with a name, a
// category byte and a tag byte that tells blocks apart.
#include "library/Library_Class.h"

#include <QByteArray>

inline QByteArray libBlock(const char* name, int category, int tag = 0) {
    QByteArray b(QRN_program::BlockSize, '\0');
    const QByteArray n = QByteArray(name).leftJustified(QRN_program::NameLength, ' ', true);
    b.replace(QRN_program::NameOffset, QRN_program::NameLength, n);
    b[QRN_program::CategoryOffset] = char(category);
    b[1000] = char(tag);
    return b;
}

inline QRN_program libProgram(const char* name, int category, int tag = 0) {
    QRN_program p;
    p.SetData(libBlock(name, category, tag));
    return p;
}
