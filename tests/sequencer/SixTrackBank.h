#pragma once
// Program-bank files of the six-track sequencer the sequence import reads,
// made here: 100 records of 1178 bytes, each a 6-byte header (byte 2 the
// model byte), a 1024-byte program packed 7 bits to a byte and a closing byte.
#include <QByteArray>
#include <functional>

namespace SixTrackBank {

constexpr int kRecord = 1178;
constexpr int kFile = 100 * kRecord;

// 146 groups of a head byte and seven data bytes, then a short group of a
// head byte and the last two data bytes: 1171 bytes.
inline QByteArray pack(const QByteArray& program) {
    QByteArray out;
    for (int i = 0; i < program.size(); i += 7) {
        const int n = std::min<int>(7, int(program.size()) - i);
        char head = 0;
        QByteArray data;
        for (int k = 0; k < n; ++k) {
            head = char(head | ((quint8(program[i + k]) >> 7) << k));
            data += char(program[i + k] & 0x7F);
        }
        out += head;
        out += data;
    }
    return out;
}

inline QByteArray record(const QByteArray& program, quint8 model = 45) {
    QByteArray r = QByteArray::fromHex("f00000010203");
    r[2] = char(model);
    r += pack(program);
    r += char(0xF7);
    return r;
}

// A program named "Seq NN" whose track 1 is `length` steps long, each step
// of track t holding note 40 + t + s.
inline QByteArray program(int index, int length) {
    QByteArray p(1024, '\0');
    const QByteArray name = QStringLiteral("Seq %1").arg(index, 2, 10, QLatin1Char('0')).toLatin1().leftJustified(20);
    p.replace(107, 20, name);
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 64; ++s) {
            p[128 + 128 * t + s] = char(40 + t + s);
            p[192 + 128 * t + s] = char(100);
        }
    for (int s = 0; s < length; ++s) p[192 + s] = char(p[192 + s] | 0x80);
    return p;
}

inline QByteArray file(quint8 model = 45) {
    QByteArray f;
    for (int i = 0; i < 100; ++i) f += record(program(i, i % 65), model);
    return f;
}

}  // namespace SixTrackBank
