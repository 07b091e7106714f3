// Switches the process to a locale whose decimal point is ",", for the tests
// that show number text does not follow the locale.
#pragma once

#include <gtest/gtest.h>

#include <clocale>

namespace varnholt::test {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8",
#ifdef _WIN32
                                 "de-DE", "German_Germany.1252",
#endif
             }) {
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') return;
        }
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace varnholt::test
