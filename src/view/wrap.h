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

}  // namespace mf
