#pragma once
// The one search for what lies between a start marker and an end marker.
//
// The end marker is looked for from a given byte on (counted from 1), not
// after the start marker: containers search from byte 15, the program
// library from byte 5. The two starts are kept apart on purpose, since files
// already written depend on each of them.
//
// Payloads of whole records may hold the end marker's bytes inside a record
// (a program named like it). Given a record size, the search takes the first
// end marker that stands where a whole number of records puts it, and only
// when there is none the first one at all (a file whose last record was cut).

#include <QByteArray>

namespace MarkerSearch {

inline constexpr int ContainerEndFrom = 15;
inline constexpr int LibraryEndFrom = 5;

// Position (from 0) of the end marker for a payload that begins at
// payloadStart, searched from byte endFrom (counted from 1); -1 when none
// lies at or after payloadStart. recordSize 0: the first one.
qsizetype endMarkerAt(const QByteArray& endMarker, const QByteArray& data, int endFrom, qsizetype payloadStart = 0,
                      int recordSize = 0);

// Where the bytes of between() lie in data, without copying them; size 0
// when there are none.
struct Span {
    qsizetype from = 0;
    qsizetype size = 0;
};
Span spanBetween(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data, int endFrom,
                 int recordSize = 0);

// The bytes strictly between the first start marker and its end marker as
// above; empty when either is missing or the end lies inside the start marker.
QByteArray between(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data, int endFrom,
                   int recordSize = 0);

}  // namespace MarkerSearch
