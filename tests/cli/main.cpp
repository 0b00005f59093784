#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The tests read and write pictures and run the tool; neither needs a display.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
