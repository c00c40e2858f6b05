/*
 * Builds the shared test data for the file tests. fileBlock makes a patterned program block with a
 * name and category taken from its tag, and programDump wraps one as a dump for a given bank and
 * slot. fillFileMirror puts a distinct block in every slot of the 32 by 16 bank mirror. readAll
 * and writeAll touch files without stopping a test, and RecordingLoader keeps every bank-loader
 * call in the order it came.
 */
#pragma once
// Programs, dumps and a filled bank mirror for the file tests, plus a bank
// loader that remembers what it was given.
#include "files/FilePorts.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <QFile>
#include <vector>

inline QByteArray fileBlock(int tag, int category = 1) {
    QByteArray b(QRN_program::BlockSize, '\0');
    // Each byte is (i * 31 + tag) & 0xFF, so blocks with different tags differ almost everywhere;
    // for tag 3, byte 2 is 65. The name and category bytes are then written over.
    for (int i = 0; i < b.size(); ++i) b[i] = char((i * 31 + tag) & 0xFF);
    // The name is "Prog " and the tag, padded with spaces to 20 bytes; tag 500 gives "Prog 500"
    // followed by 12 spaces.
    b.replace(QRN_program::NameOffset, QRN_program::NameLength,
              QByteArray("Prog ").append(QByteArray::number(tag)).leftJustified(20, ' '));
    b[QRN_program::CategoryOffset] = char(category);
    return b;
}

inline QByteArray programDump(int tag, int bank, int program) {
    QRN_program p;
    p.SetData(fileBlock(tag));
    return ZZZZZ::Format_Z5_program(p, bank, program);
}

inline void fillFileMirror() {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            auto prg = std::make_shared<QRN_program>();
            // The tag is b * 16 + p, so every slot gets its own tag from 0 to 511; bank 2 slot 0
            // holds block 32.
            prg->SetData(fileBlock(b * 16 + p));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prg;
        }
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so a comparison shows that value and
    // cannot match an empty expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // If the open fails, nothing is written and nothing is reported; the test finds out through
    // its later checks.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

struct RecordingLoader : BankLoaderPort {
    struct Call {
        QByteArray data;
        QString caption;
        int destination;
        bool sysex;
    };
    std::vector<Call> calls;
    void Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination) override {
        // Bank-to-bank loads keep the bytes they were handed, with sysex set false.
        calls.push_back({data, caption, destination, false});
    }
    void Load_SysexToBanks(const QString& caption, int destination) override {
        // Sysex loads carry only the caption and destination, so their data stays empty and sysex
        // is true.
        calls.push_back({{}, caption, destination, true});
    }
};
