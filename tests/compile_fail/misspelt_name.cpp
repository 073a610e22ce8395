// A control name one letter off stops the build. Built as it stands, every name is right
// and the file compiles; each MATFEUD_MISSPELT_* that a test defines misspells one name
// the way a binding, a handler and a shared field would.
#include "core/screen_def.h"
#include "screens/ids.h"

namespace {

using mf::ScreenId;

constexpr mf::ControlDef kHub[] = {
    mf::label("DayLabel", 0, 0, 100, 100, "Monday"),
    mf::button("Label3", 0, 100, 100, 100, "Save Game"),
};
constexpr mf::ControlTable hub{ScreenId::RawHub, kHub};

void showDay(mf::Game&) {}

#ifdef MATFEUD_MISSPELT_BINDING
[[maybe_unused]] constexpr mf::Binding kBindings[] = {hub.onClick("Labl3").run<showDay>()};
#else
[[maybe_unused]] constexpr mf::Binding kBindings[] = {hub.onClick("Label3").run<showDay>()};
#endif

#ifdef MATFEUD_MISSPELT_HANDLER
[[maybe_unused]] constexpr mf::ControlRef kDay = hub["Daylabel"];
#else
[[maybe_unused]] constexpr mf::ControlRef kDay = hub["DayLabel"];
#endif

#ifdef MATFEUD_MISSPELT_FIELD
static_assert(hub.holds({ScreenId::RawHub, "DayLable"}));
#else
static_assert(hub.holds({ScreenId::RawHub, "DayLabel"}));
#endif

}  // namespace
