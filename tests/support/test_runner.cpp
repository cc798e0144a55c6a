#include "test_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace memora::test {

namespace {

// Whether argument names a test function of test: a slot of the class
// itself, with or without a data tag.
bool hasFunction(const QObject& test, const char* argument)
{
    const QByteArray name = QByteArray(argument).split(':').first();
    const QMetaObject* meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Slot && meta->method(i).name() == name)
            return true;
    return false;
}

// In CI every tool a test needs is installed, so a test that skips there
// shows a set-up step that failed, and counts as a failure.
bool skipsFail() { return qgetenv("CI") == "true"; }

// The skips of a plain-text test log, one line each ("SKIP   : Class::test() reason").
int skipsLogged(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        qFatal("cannot read the test log %s", qPrintable(path));
    int skips = 0;
    while (!log.atEnd())
        skips += log.readLine().startsWith("SKIP   :") ? 1 : 0;
    return skips;
}

// A test that changes the working folder puts it back, or the next class runs
// in a folder that may be gone.
bool leftWorkingFolder(const QObject& test, const QString& before)
{
    if (QDir::currentPath() == before)
        return false;
    std::fprintf(stderr, "FAIL!  : %s left the working folder in %s (it was %s)\n", test.metaObject()->className(),
                 qPrintable(QDir::currentPath()), qPrintable(before));
    QDir::setCurrent(before);
    return true;
}

}  // namespace

int runTests(int argc, char* argv[], std::initializer_list<TestMaker> makers)
{
    // As QTEST_MAIN does, so sizes in pixels are the same on every screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    std::vector<std::unique_ptr<QObject>> tests;
    for (const TestMaker make : makers)
        tests.emplace_back(make());
    const auto namesFunction = [&tests](const char* argument) {
        return std::any_of(tests.begin(), tests.end(),
                           [argument](const auto& test) { return hasFunction(*test, argument); });
    };
    const bool functionsNamed = std::any_of(argv + 1, argv + argc, namesFunction);
    // Where skips fail, each class also logs to a file, where its skips are
    // counted; the output that would have been printed still is.
    const QTemporaryDir logFolder;
    const QString skipLog = logFolder.filePath(QStringLiteral("log.txt"));
    QByteArray skipLogOption = QFile::encodeName(skipLog) + ",txt";
    const bool outputNamed =
        std::any_of(argv + 1, argv + argc, [](const char* argument) { return qstrcmp(argument, "-o") == 0; });
    char outputOption[] = "-o";
    char printedLog[] = "-,txt";
    int failures = 0;
    int skips = 0;
    for (const auto& test : tests) {
        QList<char*> arguments{argv[0]};
        if (skipsFail()) {
            arguments << outputOption << skipLogOption.data();
            if (!outputNamed)
                arguments << outputOption << printedLog;
        }
        bool namedHere = false;
        for (int i = 1; i < argc; ++i) {
            const bool here = hasFunction(*test, argv[i]);
            namedHere = namedHere || here;
            if (here || !namesFunction(argv[i]))
                arguments.append(argv[i]);
        }
        if (namedHere || !functionsNamed) {
            const QString workingFolder = QDir::currentPath();
            failures += QTest::qExec(test.get(), int(arguments.size()), arguments.data());
            if (skipsFail())
                skips += skipsLogged(skipLog);
            failures += leftWorkingFolder(*test, workingFolder) ? 1 : 0;
        }
    }
    if (skips > 0)
        std::fprintf(stderr, "CI=true: %d skipped test(s) count as failures; a tool the tests need is missing\n", skips);
    return std::min(failures + skips, 127);
}

void useTimeZone(const char* zone)
{
    qputenv("TZ", zone);
    tzset();
}

}  // namespace memora::test
