// The program's French translation, installed from the runtime folder for
// the tests that need it and removed afterwards.
#pragma once
#include <cstdlib>
#include <memory>

#include <QString>
#include <gtest/gtest.h>

#include "language/Language.h"

namespace language_test {

inline QString RuntimeFolder()
{
    const char* dir = std::getenv("VESK_RUNTIME_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

struct French : ::testing::Test {
    std::unique_ptr<TTranslations> Translations = std::make_unique<TTranslations>();
    void SetUp() override
    {
        ASSERT_TRUE(Translations->Install("fr", TranslationsFolder(RuntimeFolder())))
            << "no vesk_fr.qm in " << TranslationsFolder(RuntimeFolder()).toStdString();
    }
};

}  // namespace language_test
