#include "model/ProgramNames.h"

namespace ProgramNames {

QString printableAscii(const QString& typed) {
    // Compatibility decomposition splits a letter from its accent and turns
    // ligatures and wide forms into their plain letters.
    const QString decomposed = typed.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        const char32_t u = c.unicode();
        if (u >= 32 && u <= 126) {
            out += c;
        } else if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ||
                   c.category() == QChar::Mark_SpacingCombining) {
            continue;  // the accent of the letter before
        } else if (c.isLowSurrogate()) {
            continue;  // the second half of a character already replaced
        } else if (c.isSpace()) {
            out += QLatin1Char(' ');
        } else {
            out += QLatin1Char('?');
        }
    }
    return out;
}

}  // namespace ProgramNames
