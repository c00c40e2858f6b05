#pragma once
// Part of a byte array that shares its storage instead of copying it.
//
// The bank mirror's 512 program blocks are cut from the file they were read
// from; as slices of it they cost no copy and no fresh memory at launch. A
// slice holds a reference on the whole storage, so the bytes stay while any
// slice or the whole lives, and the first write to either copies it as for
// any shared QByteArray (writes go through QByteArray, which detaches).
//
// Bytes that no array owns (raw data, such as a shipped file mapped
// read-only) are shared only when they are registered as kept for the run:
// nothing frees or changes them until the process ends, so a slice may point
// at them without a reference. A slice of them is raw data too, and its first
// write copies it, so nothing ever writes into them.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace SharedBytes {

// Registers `bytes` as staying where they are, unchanged, until the process
// ends; `keeper` (the object that keeps them, e.g. the file they are mapped
// from) is held as long. Safe from any thread.
void keptForTheRun(QByteArrayView bytes, std::shared_ptr<const void> keeper);
// Whether `part` lies inside bytes registered with keptForTheRun.
bool isKeptForTheRun(QByteArrayView part);

// The bytes `part` covers, sharing `whole`'s storage when `part` lies inside
// it; otherwise (another buffer, or `whole` over raw data not kept for the
// run) a copy.
inline QByteArray slice(const QByteArray& whole, QByteArrayView part) {
    QByteArray::DataPointer shared = const_cast<QByteArray&>(whole).data_ptr();  // a counted reference
    const char* begin = whole.constData();
    const bool inside = !part.isNull() && part.data() >= begin && part.data() + part.size() <= begin + whole.size();
    if (!inside) return part.toByteArray();
    if (shared.d_ptr() == nullptr)
        return isKeptForTheRun(part) ? QByteArray::fromRawData(part.data(), part.size()) : part.toByteArray();
    shared.setBegin(const_cast<char*>(part.data()));
    shared.size = part.size();
    return QByteArray(std::move(shared));
}

}  // namespace SharedBytes
