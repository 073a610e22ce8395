// The real machine: the system clock, Qt's random generator, message boxes and files.
#pragma once

#include "core/platform.h"

#include <QRandomGenerator>

namespace mf {

class QtPlatform : public Platform {
public:
    QDate today() override;
    void reseedRandom() override;
    double nextUniform() override;
    void message(const QString& text) override;
    bool question(const QString& text, const QString& accept, const QString& reject) override;
    void end() override;
    QString executableFolder() override;
    QString dataFolder() override;

private:
    QRandomGenerator random_;
};

}  // namespace mf
