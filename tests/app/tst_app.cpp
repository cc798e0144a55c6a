// The home window, then the command line, then the home window left open.
#include "test_runner.h"

#include <QApplication>

QObject* makeHomeWindowTest();
QObject* makeCommandLineTest();
QObject* makeHomeRefreshTest();

int main(int argc, char* argv[])
{
    // The calendar's times are those of Rome.
    memora::test::useTimeZone("Europe/Rome");
    QApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeHomeWindowTest, makeCommandLineTest, makeHomeRefreshTest});
}
