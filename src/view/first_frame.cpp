/*
 * Holds the first-frame switch in one process-wide optional, read from the environment on first
 * ask unless a test set it first.
 */
#include "view/first_frame.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace mf {

namespace {
std::optional<bool>& state() {
    static std::optional<bool> on;
    return on;
}
}  // namespace

bool firstFrameWork() {
    std::optional<bool>& on = state();
    // Unset or any value but "off" means on.
    if (!on) on = qgetenv(kFirstFrameWorkVariable) != QByteArrayLiteral("off");
    return *on;
}

void setFirstFrameWork(bool on) { state() = on; }

}  // namespace mf
