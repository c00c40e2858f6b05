/*
 * Finds the payload that lies between a start marker and an end marker. endMarkerAt chooses where
 * the end lies, spanBetween finds the start marker and turns both into a position and size, and
 * between copies those bytes out. With a record size, an end marker that falls on a record
 * boundary wins over one that falls inside a record.
 */
#include "files/MarkerSearch.h"

namespace MarkerSearch {

qsizetype endMarkerAt(const QByteArray& endMarker, const QByteArray& data, int endFrom, qsizetype payloadStart,
                      int recordSize) {
    if (endMarker.isEmpty()) return -1;
    // endFrom counts from 1, so 15 starts the search at index 14; 0 and 1 both start at index 0.
    qsizetype e = data.indexOf(endMarker, qsizetype(endFrom > 1 ? endFrom - 1 : 0));
    qsizetype firstAfter = -1;
    for (; e >= 0; e = data.indexOf(endMarker, e + 1)) {
        if (e < payloadStart) continue;
        // Example: payload at 10, records of 4096: a marker at 4106 is returned at once, while one
        // at 2000 is only kept in firstAfter in case no aligned marker follows.
        if (recordSize <= 0 || (e - payloadStart) % recordSize == 0) return e;
        if (firstAfter < 0) firstAfter = e;
    }
    return firstAfter;
}

Span spanBetween(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data, int endFrom,
                 int recordSize) {
    if (startMarker.isEmpty()) return {};
    const qsizetype s = data.indexOf(startMarker);
    if (s < 0) return {};
    const qsizetype from = s + startMarker.size();
    // Without a record size the end is the first marker from endFrom on, even
    // one that lies before the start marker (then there is no payload).
    const qsizetype e = recordSize > 0 ? endMarkerAt(endMarker, data, endFrom, from, recordSize)
                                       : endMarkerAt(endMarker, data, endFrom);
    // Also covers no end marker (-1) and, without a record size, an end marker found before or
    // inside the start marker.
    if (e < from) return {};
    return {from, e - from};
}

QByteArray between(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data, int endFrom,
                   int recordSize) {
    const Span span = spanBetween(startMarker, endMarker, data, endFrom, recordSize);
    return span.size > 0 ? data.mid(span.from, span.size) : QByteArray();
}

}  // namespace MarkerSearch
