// The spreadsheet files and the export views, the workbooks, the calendar
// files, then how the three replace a file, in one headless application.
#include "test_runner.h"

#include <QApplication>

QObject* makeExportTest();
QObject* makeWorkbookTest();
QObject* makeCalendarTest();
QObject* makeCalendarZoneTest();
QObject* makeFileReplacementTest();

int main(int argc, char* argv[])
{
    // Every time in the calendar files is a time of Rome.
    memora::test::useTimeZone("Europe/Rome");
    QApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeExportTest, makeWorkbookTest, makeCalendarTest,
                                               makeCalendarZoneTest, makeFileReplacementTest});
}
