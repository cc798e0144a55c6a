// The import's values and headers, its readers, whole imports, then the
// preview window, in one headless application in the time zone of Rome.
#include "test_runner.h"

#include <QApplication>

QObject* makeImportValuesTest();
QObject* makeImportReadersTest();
QObject* makeCardImportTest();
QObject* makeImportWindowTest();

int main(int argc, char* argv[])
{
    memora::test::useTimeZone("Europe/Rome");
    QApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeImportValuesTest, makeImportReadersTest, makeCardImportTest,
                                                  makeImportWindowTest});
}
