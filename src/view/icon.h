// The game's icon: the title emblem on a black square. The icon installed in the desktop's
// icon theme and the icon of every window are both made here, from the same picture, so
// a task bar shows the same emblem as the application menu.
#pragma once

#include <QIcon>
#include <QImage>

namespace mf {

// The emblem scaled smoothly to size x size pixels; a picture that is not square keeps its
// proportions, centred on black.
QImage iconImage(const QImage& emblem, int size);

// The sizes a window shows in its title bar, a task bar and a window switcher, made by the
// build with iconImage() and built into the game.
inline constexpr int kWindowIconSizes[] = {64, 48, 32, 24, 16};
QIcon windowIcon();

}  // namespace mf
