// Tells the harness where to click: for each SCREEN.CONTROL argument, prints
// "SCREEN CONTROL x y width height" in logical pixels inside the screen's window, from the
// same tables and the same twips-to-pixels rounding as the view. Keeps the click
// positions right when a table changes.
#include "core/screen_def.h"
#include "screens/catalogue.h"
#include "view/metrics.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto dot = arg.find('.');
        const std::string_view screen = arg.substr(0, dot);
        const std::string_view control = dot == std::string_view::npos ? std::string_view{} : arg.substr(dot + 1);
        bool found = false;
        for (const mf::ScreenDef* def : mf::allScreens()) {
            if (def->name != screen) continue;
            for (const mf::ControlDef& c : def->controls) {
                if (c.name != control) continue;
                std::printf("%.*s %.*s %d %d %d %d\n", static_cast<int>(screen.size()), screen.data(),
                            static_cast<int>(control.size()), control.data(), mf::px(c.left), mf::px(c.top),
                            mf::px(c.width), mf::px(c.height));
                found = true;
                break;
            }
        }
        if (!found) {
            std::fprintf(stderr, "no control %.*s\n", static_cast<int>(arg.size()), arg.data());
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
