// Word wrapping the way the classic window toolkit wrapped label captions.
//
// Every space is a break opportunity and takes its full width, so a run of spaces wraps
// like words instead of collapsing: a caption that starts with a few hundred spaces shows
// its words several lines down. The one space at a break is dropped; a word wider than the
// box keeps a line of its own and is clipped.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace mf {

using MeasureText = std::function<qreal(const QString&)>;

QStringList wrapCaption(const QString& caption, qreal width, const MeasureText& measure);

// A label's caption laid out in its box. In a box that holds a single line, wrapping
// would only push the last words out of sight: a caption that overflows such a box by a
// few pixels stays whole on its line instead, its spaces drawn narrower to make room (by
// at most half a space each). Our faces measure a few pixels wider than those the screens
// were designed with, which is all this makes up for; a caption far too long still wraps.
struct CaptionLayout {
    QStringList lines;
    qreal spaceShrink = 0;  // pixels taken from every space of the single line
};
CaptionLayout layoutCaption(const QString& caption, qreal width, qreal height, qreal lineHeight, const MeasureText& measure);

}  // namespace mf
