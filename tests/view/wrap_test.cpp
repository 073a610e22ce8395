// Caption wrapping, measured in a fixed-width font of one unit per character so the
// expected lines can be read straight off the table.
#include "view/wrap.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

struct WrapCase {
    const char* name;
    const char* caption;
    qreal width;
    QStringList lines;
};

const WrapCase kCases[] = {
    {"fits on one line", "New Game", 10, {"New Game"}},
    {"breaks between words and drops the space", "Raw is under control", 10, {"Raw is", "under", "control"}},
    {"a run of spaces wraps like words", "            Made by", 5, {"     ", "     ", "Made", "by"}},
    {"leading spaces push the words down", "          ab cd", 4, {"    ", "    ", "ab", "cd"}},
    {"a word wider than the box keeps its own line", "a Entertainment b", 5, {"a", "Entertainment", "b"}},
    {"explicit line breaks start new lines", "a\r\nb", 10, {"a", "b"}},
    {"empty caption is one empty line", "", 10, {""}},
};

TEST(Wrap, ClassicLabelWrapping) {
    const MeasureText oneUnitPerChar = [](const QString& s) { return static_cast<qreal>(s.size()); };
    for (const WrapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapCaption(QString::fromUtf8(c.caption), c.width, oneUnitPerChar), c.lines);
    }
}

TEST(Wrap, TheSplashCreditsLeadingSpacesFillAboutFourLines) {
    // 279 spaces in a box about 74 spaces wide: the credit starts on the fourth or fifth line.
    const QString caption = QString(279, QLatin1Char(' ')) + QStringLiteral("Made by two people.");
    const QStringList lines = wrapCaption(caption, 74, [](const QString& s) { return static_cast<qreal>(s.size()); });
    qsizetype firstWords = 0;
    while (firstWords < lines.size() && lines[firstWords].trimmed().isEmpty()) ++firstWords;
    EXPECT_GE(firstWords, 3);
    EXPECT_LE(firstWords, 4);
}

// In a box of one line, a caption a little too wide stays whole with narrower spaces;
// anything else wraps as ever. Every space here measures one unit.
TEST(Wrap, ACaptionALittleTooWideForItsOneLineBoxStaysWhole) {
    const struct {
        const char* name;
        const char* caption;
        qreal width, height;
        QStringList lines;
        qreal spaceShrink;
    } cases[] = {
        {"fits: as it is", "ab cd", 10, 1, {"ab cd"}, 0},
        {"one unit over: each space half a unit narrower", "ab cd ef", 7, 1, {"ab cd ef"}, 0.5},
        {"trailing spaces take no room", "ab cd ef  ", 7, 1, {"ab cd ef"}, 0.5},
        {"more than half a space each: wraps", "ab cd ef", 6, 1, {"ab cd", "ef"}, 0},
        {"a box of two lines wraps", "ab cd ef", 7, 2, {"ab cd", "ef"}, 0},
        {"an explicit line break wraps", "ab\ncd ef", 4, 1, {"ab", "cd", "ef"}, 0},
    };
    const MeasureText oneUnitPerChar = [](const QString& s) { return static_cast<qreal>(s.size()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptionLayout layout = layoutCaption(QString::fromUtf8(c.caption), c.width, c.height, 1, oneUnitPerChar);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.spaceShrink, c.spaceShrink);
    }
}

}  // namespace
}  // namespace mf
