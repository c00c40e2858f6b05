#pragma once
// Part of a byte array that shares its storage instead of copying it.
//
// The bank mirror's 512 program blocks are cut from the file they were read
// from; as slices of it they cost no copy and no fresh memory at launch. A
// slice holds a reference on the whole storage, so the bytes stay while any
// slice or the whole lives, and the first write to either copies it as for
// any shared QByteArray (writes go through QByteArray, which detaches).

#include <QByteArray>
#include <QByteArrayView>

namespace SharedBytes {

// The bytes `part` covers, sharing `whole`'s storage when `part` lies inside
// it; otherwise (another buffer, or `whole` over raw data it does not own)
// a copy.
inline QByteArray slice(const QByteArray& whole, QByteArrayView part) {
    QByteArray::DataPointer shared = const_cast<QByteArray&>(whole).data_ptr();  // a counted reference
    const char* begin = whole.constData();
    const bool inside = shared.d_ptr() != nullptr && !part.isNull() && part.data() >= begin &&
                        part.data() + part.size() <= begin + whole.size();
    if (!inside) return part.toByteArray();
    shared.setBegin(const_cast<char*>(part.data()));
    shared.size = part.size();
    return QByteArray(std::move(shared));
}

}  // namespace SharedBytes
