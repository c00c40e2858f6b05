#pragma once
// Names a user types for programs. The instrument shows 20 characters of
// printable ASCII, so a typed name is brought into that set before it is
// stored: a letter with an accent loses the accent, and any other character
// outside 32-126 becomes "?". A stored name then never ends inside a
// character of several bytes, and the instrument never receives a byte it
// cannot show.

#include <QString>

namespace ProgramNames {

QString printableAscii(const QString& typed);

}  // namespace ProgramNames
