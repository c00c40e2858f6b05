#include "base/SharedBytes.h"

#include <gtest/gtest.h>

namespace {

QByteArray counting(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(i);
    return b;
}

}  // namespace

TEST(SharedBytes, ASliceSharesTheStorageUntilEitherIsWritten) {
    QByteArray whole = counting(64);
    const QByteArray before = whole;
    QByteArray part = SharedBytes::slice(whole, QByteArrayView(whole).sliced(16, 8));
    EXPECT_EQ(part.constData(), whole.constData() + 16);  // no copy
    EXPECT_EQ(part, before.mid(16, 8));

    part[0] = 'x';  // the slice copies itself first
    EXPECT_EQ(whole, before);
    EXPECT_EQ(part.at(0), 'x');
    EXPECT_EQ(part.mid(1), before.mid(17, 7));

    QByteArray again = SharedBytes::slice(whole, QByteArrayView(whole).sliced(16, 8));
    whole[16] = 'y';  // and so does the whole
    EXPECT_EQ(again, before.mid(16, 8));
}

TEST(SharedBytes, ASliceOutlivesTheWhole) {
    QByteArray part;
    {
        QByteArray whole = counting(4096 * 3);
        part = SharedBytes::slice(whole, QByteArrayView(whole).sliced(4096, 4096));
    }
    EXPECT_EQ(part, counting(4096 * 3).mid(4096, 4096));
    part.append('z');  // the storage is the slice's own now; growing it keeps its bytes
    EXPECT_EQ(part.left(4096), counting(4096 * 3).mid(4096, 4096));
    EXPECT_EQ(part.back(), 'z');
}

// Raw bytes kept for the run (a shipped file's mapping) are pointed at, never
// written: the slice copies itself at its first write.
TEST(SharedBytes, BytesKeptForTheRunAreSharedAsRawData) {
    static const QByteArray storage = counting(64);  // lives for the run
    const QByteArray raw = QByteArray::fromRawData(storage.constData(), storage.size());
    SharedBytes::keptForTheRun(QByteArrayView(storage).sliced(8, 48), nullptr);

    QByteArray part = SharedBytes::slice(raw, QByteArrayView(raw).sliced(16, 8));
    EXPECT_EQ(part.constData(), storage.constData() + 16);
    part[0] = 'x';
    EXPECT_NE(part.constData(), storage.constData() + 16);
    EXPECT_EQ(part.at(0), 'x');
    EXPECT_EQ(part.mid(1), counting(64).mid(17, 7));
    EXPECT_EQ(storage, counting(64));

    // Only inside what was registered.
    const QByteArray over = SharedBytes::slice(raw, QByteArrayView(raw).sliced(4, 8));
    EXPECT_NE(over.constData(), storage.constData() + 4);
    EXPECT_EQ(over, counting(64).mid(4, 8));
}

TEST(SharedBytes, BytesItDoesNotOwnAreCopied) {
    const QByteArray owned = counting(32);
    const QByteArray raw = QByteArray::fromRawData(owned.constData(), owned.size());
    const QByteArray other = counting(32);
    struct Case {
        const char* name;
        const QByteArray& whole;
        QByteArrayView part;
    } cases[] = {
        {"whole over raw data", raw, QByteArrayView(raw).sliced(4, 8)},
        {"part of another array", owned, QByteArrayView(other).sliced(4, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray part = SharedBytes::slice(c.whole, c.part);
        EXPECT_NE(part.constData(), c.part.data());
        EXPECT_EQ(part, c.part.toByteArray());
    }
}
