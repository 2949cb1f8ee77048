// main() of the relationship window tests: a widget application on the offscreen platform.
#pragma once

#include <QApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

// Row of `grid` whose cell in `coluna` reads `texto`; -1 when none.
inline int linhaCom(QTableWidget *grid, int coluna, const QString &texto)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->item(i, coluna) && grid->item(i, coluna)->text() == texto)
            return i;
    return -1;
}

#define SIGFIS_GUI_TEST_MAIN                                                                                         \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                     \
        QApplication app(argc, argv);                                                                                \
        ::testing::InitGoogleTest(&argc, argv);                                                                      \
        return RUN_ALL_TESTS();                                                                                      \
    }
