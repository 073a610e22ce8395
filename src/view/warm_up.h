// Readies every screen's lettering and pictures while the game waits for the player.
//
// A screen's first frame costs more than its later ones: each face and size it uses
// is looked up and opened the first time, each character is rendered, each picture is
// decoded, each button's panel is drawn. None of that depends on which screen asks, so
// once the first window has been painted, the screens' controls are drawn once out of
// sight, a screen at a time between events, at the zoom in use; the screens then find
// their faces, glyphs, panels and pictures ready, while the splash screen still shows
// (bench/RESULTS.md has the figures). This is part of the first-frame work (first_frame.h).
#pragma once

#include "core/screen_def.h"

#include <QObject>

#include <cstddef>
#include <span>

namespace mf {

// Goes through the screens once the application's first window has been painted, and
// again, from the first screen, on each zoom change.
class WarmUp : public QObject {
public:
    explicit WarmUp(std::span<const ScreenDef* const> screens);

    bool done() const { return firstFramePainted_ && next_ >= screens_.size(); }
    std::size_t readied() const { return next_; }  // screens readied in the current round

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void restart();
    void step();
    // Draws one screen's controls at the current zoom and the given device-pixel ratio
    // into a throw-away image, without a window.
    static void ready(const ScreenDef& screen, qreal devicePixelRatio);

    std::span<const ScreenDef* const> screens_;
    std::size_t next_ = 0;
    bool scheduled_ = false;
    bool firstFramePainted_ = false;
};

}  // namespace mf
