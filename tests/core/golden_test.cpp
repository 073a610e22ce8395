// Every screen table against tests/golden/screens.txt, the reviewed text of all of them. A
// table changed on purpose is a diff in that file, made with
//     build-test/matfeud-screens --tables > tests/golden/screens.txt
#include "core/table_dump.h"
#include "screens/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mf {
namespace {

std::vector<std::string> lines(std::istream& in) {
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(GoldenTables, EveryScreenTableIsAsReviewed) {
    std::ifstream file(MATFEUD_GOLDEN_SCREENS);
    ASSERT_TRUE(file) << "cannot read " << MATFEUD_GOLDEN_SCREENS;
    const std::vector<std::string> golden = lines(file);
    std::istringstream dumped(dumpTables(allScreens()));
    const std::vector<std::string> now = lines(dumped);

    // The first lines that differ, enough to see what moved, not the whole file.
    int shown = 0;
    for (std::size_t i = 0; i < std::max(golden.size(), now.size()) && shown < 10; ++i) {
        const std::string want = i < golden.size() ? golden[i] : "<no line>";
        const std::string got = i < now.size() ? now[i] : "<no line>";
        if (want == got) continue;
        ++shown;
        ADD_FAILURE() << "line " << i + 1 << "\n  reviewed: " << want << "\n  tables:   " << got;
    }
    EXPECT_EQ(now.size(), golden.size());
}

}  // namespace
}  // namespace mf
