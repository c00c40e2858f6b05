// The desktop registration installed on Linux must name every file type the
// editor offers, and the launcher must claim every MIME type declared.
#include "files/Z5_FileTypes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>

namespace {
// The path is resolved from this source file's own location through __FILE__, so the packaging
// folder is found whatever the working directory is.
QString packagingFile(const char* name) {
    return QFileInfo(QStringLiteral(__FILE__))
               .absoluteDir()
               .absoluteFilePath(QStringLiteral("../../packaging/linux/")) +
           QString::fromLatin1(name);
}
}  // namespace

TEST(FileTypeRegistration, MimeInfoAndLauncherCoverEveryType) {
    QFile xml(packagingFile("zeru5-editor.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString();
    QXmlStreamReader r(&xml);
    // Each glob is mapped to the mime-type element that encloses it, because current holds the
    // type of the last mime-type start tag. Comments are mapped the same way.
    QMap<QString, QString> typeOfGlob;  // "*.syx" -> MIME type
    QMap<QString, QString> commentOfType;
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("mime-type"))
            current = r.attributes().value(QLatin1String("type")).toString();
        else if (r.name() == QLatin1String("glob"))
            typeOfGlob[r.attributes().value(QLatin1String("pattern")).toString()] = current;
        else if (r.name() == QLatin1String("comment"))
            commentOfType[current] = r.readElementText();
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();

    for (const Z5_FileType* t : Z5_FileTypes::all()) {
        const QStringList suffixes = t->suffixes();
        for (const QString& s : suffixes) {
            const QString glob = QStringLiteral("*.") + s;
            ASSERT_TRUE(typeOfGlob.contains(glob)) << glob.toStdString();
            // The type's display name is compared with the XML comment only when the type has a
            // single suffix.
            if (suffixes.size() == 1) {
                EXPECT_EQ(commentOfType.value(typeOfGlob.value(glob)), t->name) << glob.toStdString();
            }
        }
    }

    QFile desktop(packagingFile("zeru5-editor.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList claimed;
    // mid(9) drops the 9 characters of "MimeType=". SkipEmptyParts removes the empty piece that
    // the usual trailing semicolon would produce.
    for (const QByteArray& line : desktop.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            claimed = QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& type : commentOfType.keys()) EXPECT_TRUE(claimed.contains(type)) << type.toStdString();
    // With every declared type found in the claimed list, the equal sizes mean the launcher claims
    // no type that the XML leaves out.
    EXPECT_EQ(claimed.size(), commentOfType.size());
}
