#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace nelvo::test {

// A fresh folder per test, removed afterwards. QStandardPaths is put in test mode so that settings
// and data written by the code under test never touch the user's own folders.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir_.isValid());
    }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace nelvo::test
