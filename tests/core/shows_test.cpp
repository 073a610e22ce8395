// The weekly shows: the venue draw, and the way through the event choice, show and
// booking screens once a hub's Continue has switched to them.
#include "fake_platform.h"
#include "screens/catalogue.h"
#include "shows/venues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace mf {
namespace {

using S = ScreenId;

QString venueText(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

TEST(VenueDraw, MapsTheUniformValueOntoTheList) {
    const struct {
        double r;
        int position;
        const char* venue;
    } cases[] = {
        {0.0, 1, "Ohio"},
        {std::nextafter(1.0 / 26, 0.0), 1, "Ohio"},
        {1.0 / 26 + 1e-12, 2, "Texas"},
        {7.5 / 26, 8, "Los Angelas"},
        {8.5 / 26, 9, "South Dekota"},
        {0.5, 14, "Colorado"},
        {std::nextafter(1.0, 0.0), 26, "Alaska"},
        // Never returned by the random service; held to the list all the same.
        {1.0, 26, "Alaska"},
        {-0.25, 1, "Ohio"},
        {std::nan(""), 1, "Ohio"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(venuePosition(c.r), c.position) << c.r;
        EXPECT_EQ(venueAt(venuePosition(c.r)), c.venue) << c.r;
    }
    EXPECT_THROW(venueAt(0), std::out_of_range);
    EXPECT_THROW(venueAt(27), std::out_of_range);
}

// A random service behind a standard generator with a fixed seed, so the run is the same
// every time; its reseed only counts, or every draw would repeat the first.
class SeededPlatform : public test::FakePlatform {
public:
    std::mt19937 generator{20261213};
    std::uniform_real_distribution<double> uniform{0.0, 1.0};
    double nextUniform() override { return uniform(generator); }
};

// Many show screens created through the real Load: every venue comes up about equally
// often. A mapping that skips or doubles a position fails the chi-square bound by far.
TEST(VenueDraw, EveryVenueComesUpAboutEquallyOften) {
    SeededPlatform platform;
    Game game(platform, allScreens());
    constexpr int perVenue = 1000;
    constexpr int draws = perVenue * static_cast<int>(kVenues.size());
    std::map<QString, int> counts;
    for (int i = 0; i < draws; ++i) {
        const S show = i % 2 ? S::RawShow : S::SmackDownShow;
        game.load(show);
        const Instance* inst = game.instance(show);
        ++counts[inst->controls[static_cast<std::size_t>(inst->indexOf("lblplace"))].text];
        game.unload(show);
    }
    EXPECT_EQ(platform.reseeds, draws) << "each draw reseeds first";

    double chiSquare = 0;
    for (std::string_view v : kVenues) {
        const double observed = counts[venueText(v)];
        chiSquare += (observed - perVenue) * (observed - perVenue) / perVenue;
    }
    EXPECT_EQ(counts.size(), kVenues.size()) << "a name outside the list, or one missing";
    EXPECT_LT(chiSquare, 52.62) << "25 degrees of freedom, p = 0.001";
}

struct Brand {
    const char* name;
    S hub;
    QDate today;  // the day before the brand's show day
    S eventChoice;
    const char* eventChoiceLogo;  // the brand's logo heading its event choice
    S show;
};
void PrintTo(const Brand& b, std::ostream* os) { *os << b.name; }

const Brand kBrands[] = {
    {"Raw", S::RawHub, {2026, 12, 13}, S::RawEventChoice, "Picture1", S::RawShow},
    {"SmackDown", S::SmackDownHub, {2026, 12, 16}, S::SmackDownEventChoice, "Picture2", S::SmackDownShow},
};

class WeeklyShow : public ::testing::TestWithParam<Brand> {};
INSTANTIATE_TEST_SUITE_P(Both, WeeklyShow, ::testing::ValuesIn(kBrands),
                         [](const auto& info) { return std::string(info.param.name); });

// The show screen draws once per run: Back and "Normal Event" again, any number of times,
// show the first venue, though the random service would give another.
TEST_P(WeeklyShow, DrawsTheVenueOnceAndKeepsIt) {
    const Brand& b = GetParam();
    test::GameFixture f;
    f.platform.todayValue = b.today;
    f.platform.uniforms = {7.5 / 26, 0.99, 0.0, 0.5};
    f.game.show(b.hub);
    f.click(b.hub, "LabelContinue");
    ASSERT_EQ(f.shownScreens(), std::set<S>{b.eventChoice});

    f.click(b.eventChoice, "Label1");
    EXPECT_EQ(f.shownScreens(), std::set<S>{b.show});
    EXPECT_EQ(f.peek(b.show, "lblplace"), "Los Angelas");
    EXPECT_EQ(f.platform.reseeds, 1);

    for (int round = 0; round < 3; ++round) {
        f.click(b.show, "lblback");
        EXPECT_EQ(f.shownScreens(), std::set<S>{b.eventChoice});
        EXPECT_EQ(f.peek(b.show, "lblplace"), "Los Angelas") << "hidden, not unloaded";
        f.click(b.eventChoice, "Label1");
        EXPECT_EQ(f.shownScreens(), std::set<S>{b.show});
        EXPECT_EQ(f.peek(b.show, "lblplace"), "Los Angelas");
    }
    EXPECT_EQ(f.platform.reseeds, 1);
    EXPECT_EQ(f.platform.uniforms.size(), 3u);
    EXPECT_TRUE(f.platform.messages.isEmpty());
}

TEST_P(WeeklyShow, TournamentSimulateAndHeadingsDoNothing) {
    const Brand& b = GetParam();
    test::GameFixture f;
    f.game.show(b.eventChoice);
    for (const char* c : {"Label2", "Label3", b.eventChoiceLogo}) f.click(b.eventChoice, c);
    EXPECT_EQ(f.shownScreens(), std::set<S>{b.eventChoice});
    EXPECT_FALSE(f.exists(b.show));

    f.click(b.eventChoice, "Label1");
    for (std::string_view c : {"Label1", "lblplace", "Picture1"}) f.click(b.show, c);
    EXPECT_EQ(f.shownScreens(), std::set<S>{b.show});
}

TEST(WeeklyShow, BookingOpensTheBookingScreenOnRawOnly) {
    test::GameFixture f;
    f.platform.uniforms = {0.0, 0.0};
    f.game.show(S::RawShow);
    f.click(S::RawShow, "lblbook");
    EXPECT_EQ(f.shownScreens(), std::set<S>{S::MatchBooking});
    EXPECT_EQ(f.peek(S::RawShow, "lblplace"), "Ohio");
    f.click(S::MatchBooking, "Picture1");  // nothing to click there
    EXPECT_EQ(f.shownScreens(), std::set<S>{S::MatchBooking});

    f.game.show(S::SmackDownShow);
    f.game.hide(S::MatchBooking);
    f.click(S::SmackDownShow, "lblbook");
    EXPECT_EQ(f.shownScreens(), std::set<S>{S::SmackDownShow});
    EXPECT_EQ(f.peek(S::SmackDownShow, "lblbook"), "Book Matches for Smackdown!");
    EXPECT_EQ(f.platform.reseeds, 2) << "each show screen draws with its own reseed";
}

}  // namespace
}  // namespace mf
