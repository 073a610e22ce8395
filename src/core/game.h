// The screen host: at most one instance per screen, created from its definition on first
// touch, with the screen's Load handler run before the touching operation goes on.
//
// All game state lives in control values of screen instances. Handlers reach other
// screens through this class only, by screen identifier and control name, and every
// such access counts as a touch. The view mirrors instances into windows through
// GameObserver and feeds the player's input back through click(), tick() and type().
#pragma once

#include "core/one_line.h"
#include "core/platform.h"
#include "core/screen_def.h"

#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace mf {

struct ControlState {
    QString text;  // caption of labels and buttons, text of text boxes
    bool visible = true;
    bool enabled = true;  // timers
};

struct Instance {
    const ScreenDef* def = nullptr;
    bool visible = false;
    std::vector<ControlState> controls;  // parallel to def->controls

    int indexOf(std::string_view control) const;  // -1 when absent
};

class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void created(ScreenId) = 0;                          // the instance exists, hidden, before its Load runs
    virtual void unloaded(ScreenId) = 0;                         // the instance is gone
    virtual void visibilityChanged(ScreenId, bool visible) = 0;  // on show, also when already shown
    virtual void controlChanged(ScreenId, int controlIndex) = 0;
    // Something a sighted player sees change on the screen, in words, for a screen reader.
    virtual void announced(ScreenId, const QString& /*text*/) {}
};

// Thrown by end() to leave every running handler at once; caught where events enter.
struct GameEnded {};

class Game {
public:
    Game(Platform& platform, Catalogue catalogue);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void setObserver(GameObserver* observer) { observer_ = observer; }
    Platform& platform() { return platform_; }

    // Program start: create and show the first screen of the catalogue.
    void start();

    // Screen operations, as handlers use them. load() creates a screen hidden, if absent.
    void load(ScreenId id) { touch(id); }
    void show(ScreenId);
    void hide(ScreenId);
    void unload(ScreenId);

    // Control properties. Each access touches the screen (creating it when absent).
    QString caption(ScreenId, std::string_view control);
    void setCaption(ScreenId, std::string_view control, const QString& value);
    QString text(ScreenId, std::string_view control);
    void setText(ScreenId, std::string_view control, const QString& value);
    void setVisible(ScreenId, std::string_view control, bool visible);
    void setEnabled(ScreenId, std::string_view control, bool enabled);
    // The same through a control that a table has checked (ControlTable, screens/fields.h).
    QString caption(ControlRef c) { return caption(c.screen, c.name); }
    void setCaption(ControlRef c, const QString& value) { setCaption(c.screen, c.name, value); }
    QString text(ControlRef c) { return text(c.screen, c.name); }
    void setText(ControlRef c, const QString& value) { setText(c.screen, c.name, value); }
    void setVisible(ControlRef c, bool visible) { setVisible(c.screen, c.name, visible); }
    void setEnabled(ControlRef c, bool enabled) { setEnabled(c.screen, c.name, enabled); }

    void message(const QString& text);
    // Tells a screen reader what just changed on a screen; nothing shows.
    void announce(ScreenId, const QString& text);
    // What a shown screen says of itself (see ScreenDef::state); empty when it says nothing.
    QString spokenState(ScreenId);
    // What a control of a screen holds beyond its caption (see ScreenDef::controlState).
    QString spokenState(ScreenId, std::string_view control);
    [[noreturn]] void end();

    // Events from the player or the clock. Ignored once the game has ended, for a screen
    // that does not exist, and while another handler is running; the player's (clicks,
    // typing, closing) also for a screen that is hidden.
    void click(ScreenId, std::string_view control);
    void tick(ScreenId, std::string_view control);
    // The player typed into a text box: no handler runs, the value is only stored.
    void typed(ScreenId, std::string_view control, const QString& value);
    // The player closed a window by its frame: a dialog acts as its cancel button; any other
    // screen ends the game, so a run never goes on with no window. Once a game is under way
    // the player is asked first, and nothing changes if they decline: after a show day the
    // frame is the only way out, and one stray click must not throw away a month of play.
    // A close made while a handler runs (behind its message) is answered when it is done.
    void closeByFrame(ScreenId);
    // The player asked to quit from a shown screen (Ctrl+Q): the game ends as by a screen's
    // close box, asking first once a game is under way; from the dialog too, which its own
    // frame only cancels.
    void quit(ScreenId);
    // A hub has been shown, by a new game or a load.
    bool isUnderWay() const { return underWay_; }

    // Inspection without touching: for the view and for tests.
    const Instance* instance(ScreenId id) const {
        return index(id) < instances_.size() ? instances_[index(id)].get() : nullptr;
    }
    bool isShown(ScreenId id) const;
    bool hasEnded() const { return ended_; }

private:
    static std::size_t index(ScreenId id) { return static_cast<std::size_t>(id); }
    Instance& touch(ScreenId);
    enum class Property : std::uint8_t { Any, Caption, Text, Enabled };
    struct Found {
        ControlState& state;
        int index;
    };
    Found control(ScreenId, std::string_view name, Property);
    void dispatch(ScreenId, std::string_view control, Event);
    void perform(const Binding&);
    void changed(ScreenId, int controlIndex);
    bool askToQuit();  // true when the player chose Quit

    Platform& platform_;
    Catalogue catalogue_;
    std::vector<const ScreenDef*> byId_;  // the catalogue by screen number; nullptr for a gap
    GameObserver* observer_ = nullptr;
    std::vector<std::unique_ptr<Instance>> instances_;  // by screen number, grown on first touch
    bool ended_ = false;
    bool busy_ = false;
    bool asking_ = false;                   // the quit question is up
    std::optional<ScreenId> closeWaiting_;  // asked to quit while a handler ran
    bool underWay_ = false;
};

// The tables hold UTF-8 text; controls hold QString.
inline QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }


}  // namespace mf
