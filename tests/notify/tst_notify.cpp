// What a check announces, then the check on a bus, then the card its action opens, then a real server.
#include "test_runner.h"

#include <QApplication>

QObject* makeAnnouncementsTest();
QObject* makeNotifyCheckTest();
QObject* makeOpenCardTest();
QObject* makeDunstTest();

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeAnnouncementsTest, makeNotifyCheckTest, makeOpenCardTest, makeDunstTest});
}
