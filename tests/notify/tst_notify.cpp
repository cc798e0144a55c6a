// What a check announces, then the check on a bus.
#include "test_runner.h"

#include <QCoreApplication>

QObject* makeAnnouncementsTest();
QObject* makeNotifyCheckTest();

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeAnnouncementsTest, makeNotifyCheckTest});
}
