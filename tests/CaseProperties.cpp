// Reads back what ctest gives each discovered case of our test programs and
// refuses a case that lacks one of the properties tests/CMakeLists.txt gives
// it, naming the case and what it lacks; a program with no case discovered
// is refused as well. ctest runs it as CaseProperties:
//
//   zeru5-caseproperties <ctest> <build folder> --timeout 300 --env NAME=VALUE...
//                        --program test_app --program test_jack RESOURCE_LOCK=jack_server ...
//
// With `-` in place of ctest and the build folder, the listing ctest gives
// (--show-only=json-v1) is read from the standard input instead.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace {

struct Rules {
    QString timeout;
    QStringList environment;
    QMap<QString, QList<std::pair<QString, QString>>> programs;  // program -> (property, item)
};

bool readRules(const QStringList& args, Rules* rules) {
    QString program;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--timeout") && i + 1 < args.size()) {
            rules->timeout = args[++i];
        } else if (a == QLatin1String("--env") && i + 1 < args.size()) {
            rules->environment << args[++i];
        } else if (a == QLatin1String("--program") && i + 1 < args.size()) {
            program = args[++i];
            rules->programs[program];
        } else if (!program.isEmpty() && a.contains(QLatin1Char('='))) {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            rules->programs[program].append({a.left(eq), a.mid(eq + 1)});
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", qPrintable(a));
            return false;
        }
    }
    return true;
}

// A property's value as a list of texts: ctest lists a property that is a
// list as an array, any other as one value.
QMap<QString, QStringList> propertiesOf(const QJsonObject& test) {
    QMap<QString, QStringList> out;
    for (const QJsonValue& p : test.value(QLatin1String("properties")).toArray()) {
        const QJsonObject o = p.toObject();
        const QJsonValue v = o.value(QLatin1String("value"));
        QStringList items;
        if (v.isArray()) {
            for (const QJsonValue& item : v.toArray()) items << item.toVariant().toString();
        } else {
            items << v.toVariant().toString();
        }
        out.insert(o.value(QLatin1String("name")).toString(), items);
    }
    return out;
}

QByteArray listing(const QString& ctest, const QString& build, QString* why) {
    if (ctest == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) return {};
        return in.readAll();
    }
    QProcess p;
    p.setWorkingDirectory(build);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(ctest, {QStringLiteral("--show-only=json-v1")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QStringLiteral("ctest --show-only=json-v1 failed");
        return {};
    }
    return p.readAllStandardOutput();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    Rules rules;
    if (args.size() < 2 || !readRules(args.mid(2), &rules)) {
        std::fprintf(stderr,
                     "usage: %s <ctest|-> <build folder|-> --timeout N --env NAME=VALUE... "
                     "--program NAME [PROPERTY=ITEM...]...\n",
                     argv[0]);
        return 2;
    }
    QString why;
    const QJsonDocument doc = QJsonDocument::fromJson(listing(args[0], args[1], &why));
    const QJsonArray tests = doc.object().value(QLatin1String("tests")).toArray();
    if (tests.isEmpty()) {
        std::fprintf(stderr, "no tests listed%s%s\n", why.isEmpty() ? "" : ": ", qPrintable(why));
        return 1;
    }

    QStringList faults;
    QMap<QString, int> found;
    for (const QJsonValue& t : tests) {
        const QJsonObject test = t.toObject();
        const QString program =
            test.value(QLatin1String("command")).toArray().first().toString().section(QLatin1Char('/'), -1);
        if (!rules.programs.contains(program)) continue;
        ++found[program];
        const QString name = test.value(QLatin1String("name")).toString();
        const QMap<QString, QStringList> properties = propertiesOf(test);
        const auto expect = [&](const QString& property, const QString& item) {
            const QStringList has = properties.value(property);
            if (!has.contains(item))
                faults << QStringLiteral("%1: %2 lacks \"%3\" (has \"%4\")")
                              .arg(name, property, item, has.join(QLatin1Char(';')));
        };
        expect(QStringLiteral("TIMEOUT"), rules.timeout);
        for (const QString& variable : rules.environment) expect(QStringLiteral("ENVIRONMENT"), variable);
        for (const auto& [property, item] : rules.programs.value(program)) expect(property, item);
    }
    for (auto it = rules.programs.cbegin(); it != rules.programs.cend(); ++it)
        if (!found.contains(it.key())) faults << it.key() + QStringLiteral(": no case discovered");

    if (!faults.isEmpty()) {
        std::fprintf(stderr, "cases without their properties (%lld):\n  %s\n", static_cast<long long>(faults.size()),
                     qPrintable(faults.mid(0, 50).join(QStringLiteral("\n  "))));
        return 1;
    }
    int cases = 0;
    for (const int n : found) cases += n;
    std::printf("%d cases, each with its properties\n", cases);
    return 0;
}
